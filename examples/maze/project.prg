fdgdf
numb_level
3
6
fon
2
2
fon_gr
floor.obf
0
1
maze_a.obf
1
2
fon_ob
1
0
0
1
1
floor.bmp
16
16
TRUE
2
0
0
2
2
maze_a.bmp
16
16
TRUE
active
4
4
1
2
3
3
active_gr
hero.oba

3
ghost.oba

4
key.oba

5
door.oba

6
active_ob
1
16
16
3
1
hero.bmp
16
16
TRUE
2
80
144
4
2
ghost.bmp
16
16
TRUE
3
176
16
5
3
key.bmp
16
16
TRUE
4
208
288
6
4
door.bmp
16
16
TRUE
events
6
((obtime>=0)&(obtime<10))
Начало уровня
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[3][kr3]],false))
столкновение 1 с 3
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[4][kr4]],false))
столкновение 1 с 4
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[2][kr2]],false))
столкновение 1 с 2
event
(obtime-(obtime/3000)*3000==0)
каждые 0/3/0
event
(life==0)
Число жизней равно 0
event
action
11










{life=3;}
жизни = 3




{objtip[gr_obj[2][kr2]]=2;kd=kr1;}
режим: преследование


{vis_obj[gr_obj[4][kr4]]=false;}
невидимый




































{vis_obj[gr_obj[3][kr3]]=false;}
невидимый
{vis_obj[gr_obj[4][kr4]]=true;}
видимый






















{etap=etap+1;}
уровень+1














{vis_obj[gr_obj[4][kr4]]=false;}
невидимый




























{life=life+-1;}
увеличение жизней = -1




{vis_obj[gr_obj[2][kr2]]=false;}
невидимый






































{vis_obj[gr_obj[2][kr2]]=true;}
видимый


























{etap=1-1;}
уровень = 1










































































































































































































































6
fon
2
2
fon_gr
floor.obf
0
1
maze_b.obf
1
2
fon_ob
1
0
0
1
1
floor.bmp
16
16
TRUE
2
0
0
2
2
maze_b.bmp
16
16
TRUE
active
4
4
1
2
3
3
active_gr
hero.oba

3
ghost.oba

4
key.oba

5
door.oba

6
active_ob
1
16
288
3
1
hero.bmp
16
16
TRUE
2
144
144
4
2
ghost.bmp
16
16
TRUE
3
16
48
5
3
key.bmp
16
16
TRUE
4
208
16
6
4
door.bmp
16
16
TRUE
events
6
((obtime>=0)&(obtime<10))
Начало уровня
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[3][kr3]],false))
столкновение 1 с 3
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[4][kr4]],false))
столкновение 1 с 4
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[2][kr2]],false))
столкновение 1 с 2
event
(obtime-(obtime/3000)*3000==0)
каждые 0/3/0
event
(life==0)
Число жизней равно 0
event
action
10
















{objtip[gr_obj[2][kr2]]=2;kd=kr1;}
режим: преследование


{vis_obj[gr_obj[4][kr4]]=false;}
невидимый




































{vis_obj[gr_obj[3][kr3]]=false;}
невидимый
{vis_obj[gr_obj[4][kr4]]=true;}
видимый






















{etap=etap+1;}
уровень+1














{vis_obj[gr_obj[4][kr4]]=false;}
невидимый




























{life=life+-1;}
увеличение жизней = -1




{vis_obj[gr_obj[2][kr2]]=false;}
невидимый






































{vis_obj[gr_obj[2][kr2]]=true;}
видимый


























{etap=1-1;}
уровень = 1


































































































































































































6
fon
2
2
fon_gr
floor.obf
0
1
maze_a.obf
1
2
fon_ob
1
0
0
1
1
floor.bmp
16
16
TRUE
2
0
0
2
2
maze_a.bmp
16
16
TRUE
active
5
4
1
2
3
3
0
active_gr
hero.oba

3
ghost.oba

4
key.oba

5
door.oba

6
active_ob
1
16
16
3
1
hero.bmp
16
16
TRUE
2
80
144
4
2
ghost.bmp
16
16
TRUE
2
208
176
4
2
ghost.bmp
16
16
TRUE
3
176
16
5
3
key.bmp
16
16
TRUE
4
208
288
6
4
door.bmp
16
16
TRUE
events
6
((obtime>=0)&(obtime<10))
Начало уровня
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[3][kr3]],false))
столкновение 1 с 3
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[4][kr4]],false))
столкновение 1 с 4
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[2][kr2]],false))
столкновение 1 с 2
event
(obtime-(obtime/3000)*3000==0)
каждые 0/3/0
event
(life==0)
Число жизней равно 0
event
action
10
















{objtip[gr_obj[2][kr2]]=2;kd=kr1;}
режим: преследование


{vis_obj[gr_obj[4][kr4]]=false;}
невидимый




































{vis_obj[gr_obj[3][kr3]]=false;}
невидимый
{vis_obj[gr_obj[4][kr4]]=true;}
видимый






















{etap=1-1;}
уровень = 1














{vis_obj[gr_obj[4][kr4]]=false;}
невидимый




























{life=life+-1;}
увеличение жизней = -1




{vis_obj[gr_obj[2][kr2]]=false;}
невидимый






































{vis_obj[gr_obj[2][kr2]]=true;}
видимый


























{etap=1-1;}
уровень = 1


































































































































































































