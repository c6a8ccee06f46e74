fdgdf
numb_level
2
5
fon
2
2
fon_gr
meadow.obf
0
1
walls.obf
1
2
fon_ob
1
0
0
1
1
meadow.bmp
16
16
TRUE
2
0
0
2
2
walls.bmp
16
16
TRUE
active
3
3
1
2
3
active_gr
hero.oba

3
beetle.oba

4
coin.oba

5
active_ob
1
32
32
3
1
hero.bmp
16
16
TRUE
2
112
32
4
2
beetle.bmp
16
16
TRUE
3
192
32
5
3
coin.bmp
16
16
TRUE
events
6
((obtime>=0)&(obtime<10))
Ќачало уровн€
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[2][kr2]],false))
столкновение 1 с 2
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[3][kr3]],false))
столкновение 1 с 3
event
(obtime-(obtime/3000)*3000==0)
каждые 0/3/0
event
(etap0data.keyCode1==53)
нажатие клавиши 5
event
(life==0)
„исло жизней равно 0
event
action
12
{message("Ќайди монету!",0,2000);}
сообщение ЂЌайди монету!ї в центре, 2 с








{life=3;}
жизни = 3






























{Sounds.play("hit.wav");}
звук: hit.wav






{life=life+-1;}
увеличение жизней = -1




{vis_obj[gr_obj[2][kr2]]=false;}
невидимый






















{score=score+(10);}
очки + 10
{Sounds.play("coin.wav");}
звук: coin.wav
{etap=etap+1;}
уровень+1












{destroy(gr_obj[3][kr3]);}
уничтожить




































{vis_obj[gr_obj[2][kr2]]=true;}
видимый
































{speed=speed+1;}
увеличение скорости = 1
































{endGame(false);}
конец игры


















































































































































































































































































5
fon
2
2
fon_gr
meadow.obf
0
1
walls.obf
1
2
fon_ob
1
0
0
1
1
meadow.bmp
16
16
TRUE
2
0
0
2
2
walls.bmp
16
16
TRUE
active
4
3
1
2
3
0
active_gr
hero.oba

3
beetle.oba

4
coin.oba

5
active_ob
1
32
32
3
1
hero.bmp
16
16
TRUE
2
192
96
4
2
beetle.bmp
16
16
TRUE
2
32
256
4
2
beetle.bmp
16
16
TRUE
3
192
272
5
3
coin.bmp
16
16
TRUE
events
6
((obtime>=0)&(obtime<10))
Ќачало уровн€
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[2][kr2]],false))
столкновение 1 с 2
event
(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[3][kr3]],false))
столкновение 1 с 3
event
(obtime-(obtime/4000)*4000==0)
каждые 0/4/0
event
(etap1data.keyCode1==53)
нажатие клавиши 5
event
(life==0)
„исло жизней равно 0
event
action
12
{message("∆уки идут за тобой!",0,2000);}
сообщение Ђ∆уки идут за тобой!ї в центре, 2 с














{objtip[gr_obj[2][kr2]]=2;kd=kr1;}
режим: преследование
























{Sounds.play("hit.wav");}
звук: hit.wav






{life=life+-1;}
увеличение жизней = -1




{vis_obj[gr_obj[2][kr2]]=false;}
невидимый






















{score=score+(10);}
очки + 10
{Sounds.play("coin.wav");}
звук: coin.wav
{endGame(true);}
победа












{destroy(gr_obj[3][kr3]);}
уничтожить




































{vis_obj[gr_obj[2][kr2]]=true;}
видимый
































{speed=speed+1;}
увеличение скорости = 1
































{endGame(false);}
конец игры


















































































































































































































































































