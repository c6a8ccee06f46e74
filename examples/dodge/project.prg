fdgdf
numb_level
2
6
fon
2
2
fon_gr
sand.obf
0
1
fence.obf
1
2
fon_ob
1
0
0
1
1
sand.bmp
16
16
TRUE
2
0
0
2
2
fence.bmp
16
16
TRUE
active
7
4
1
2
3
3
0
0
0
active_gr
hero.oba

3
rock.oba

4
gem.oba

5
door.oba

6
active_ob
1
112
288
3
1
hero.bmp
16
16
TRUE
2
32
240
4
2
rock.bmp
16
16
TRUE
2
176
176
4
2
rock.bmp
16
16
TRUE
2
64
112
4
2
rock.bmp
16
16
TRUE
3
112
208
5
3
gem.bmp
16
16
TRUE
3
112
144
5
3
gem.bmp
16
16
TRUE
4
112
16
6
4
door.bmp
16
16
TRUE
events
7
((obtime>=0)&(obtime<10))
Начало уровня
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[2][kr2]],false))
столкновение 1 с 2
event
(obtime-(obtime/2000)*2000==0)
каждые 0/2/0
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[3][kr3]],false))
столкновение 1 с 3
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[4][kr4]],false))
столкновение 1 с 4
event
((obtime>=20000)&(obtime<20000+10))
Таймер равен 0/20/0
event
(life==0)
Число жизней равно 0
event
action
9










{life=3;}
жизни = 3






































{life=life+-1;}
увеличение жизней = -1




{vis_obj[gr_obj[2][kr2]]=false;}
невидимый






































{vis_obj[gr_obj[2][kr2]]=true;}
видимый
































{life=life+1;}
увеличение жизней = 1






{vis_obj[gr_obj[3][kr3]]=false;}
невидимый
























{etap=etap+1;}
уровень+1












































{life=life+-1;}
увеличение жизней = -1
































{etap=1-1;}
уровень = 1


















































































































6
fon
2
2
fon_gr
sand.obf
0
1
fence.obf
1
2
fon_ob
1
0
0
1
1
sand.bmp
16
16
TRUE
2
0
0
2
2
fence.bmp
16
16
TRUE
active
10
4
1
2
3
3
0
0
0
0
0
0
active_gr
hero.oba

3
rock.oba

4
gem.oba

5
door.oba

6
active_ob
1
112
288
3
1
hero.bmp
16
16
TRUE
2
32
240
4
2
rock.bmp
16
16
TRUE
2
192
208
4
2
rock.bmp
16
16
TRUE
2
96
176
4
2
rock.bmp
16
16
TRUE
2
176
112
4
2
rock.bmp
16
16
TRUE
2
32
80
4
2
rock.bmp
16
16
TRUE
3
112
224
5
3
gem.bmp
16
16
TRUE
3
112
144
5
3
gem.bmp
16
16
TRUE
3
112
96
5
3
gem.bmp
16
16
TRUE
4
112
16
6
4
door.bmp
16
16
TRUE
events
6
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[2][kr2]],false))
столкновение 1 с 2
event
(obtime-(obtime/2000)*2000==0)
каждые 0/2/0
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[3][kr3]],false))
столкновение 1 с 3
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[4][kr4]],false))
столкновение 1 с 4
event
((obtime>=15000)&(obtime<15000+10))
Таймер равен 0/15/0
event
(life==0)
Число жизней равно 0
event
action
8










{life=life+-1;}
увеличение жизней = -1




{vis_obj[gr_obj[2][kr2]]=false;}
невидимый






































{vis_obj[gr_obj[2][kr2]]=true;}
видимый
































{life=life+1;}
увеличение жизней = 1






{vis_obj[gr_obj[3][kr3]]=false;}
невидимый
























{etap=1-1;}
уровень = 1












































{life=life+-1;}
увеличение жизней = -1
































{etap=1-1;}
уровень = 1


















































































































