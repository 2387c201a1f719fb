# Template 3.s: after the geometry of the 27 cubes.
#
# The buttons. The script ends with one procedure for each of the twelve
# face-turn buttons. ButtonXPlusCW_press, for one, runs whenever
# ButtonXPlusCW_mouse_1 changes; when element [2] of that list equals 4 it
# turns every cube that lies on the face x>0. Whatever shows the buttons
# sets that element when a button is pressed; here each list starts at
# rest, element [2] at 0.
#
# Plus and minus name the side of the axis (x: right and left, y: top and
# bottom, z: front and back); CW and CCW give the two ways to turn.
%eden

ButtonXPlusCW_mouse_1=[0,0,0];
ButtonXPlusCCW_mouse_1=[0,0,0];
ButtonYPlusCW_mouse_1=[0,0,0];
ButtonYPlusCCW_mouse_1=[0,0,0];
ButtonZPlusCW_mouse_1=[0,0,0];
ButtonZPlusCCW_mouse_1=[0,0,0];
ButtonXMinusCW_mouse_1=[0,0,0];
ButtonXMinusCCW_mouse_1=[0,0,0];
ButtonYMinusCW_mouse_1=[0,0,0];
ButtonYMinusCCW_mouse_1=[0,0,0];
ButtonZMinusCW_mouse_1=[0,0,0];
ButtonZMinusCCW_mouse_1=[0,0,0];

%sasami
# Template 4.s follows, copied once for every cube from 1 to 27. It is the
# script of cube 1 alone: in each copy every "c1" becomes the prefix of the
# cube being copied, so c1_home_x reads c2_home_x in the copy for cube 2
# and c12_home_x in the copy for cube 12. One definition of cube 1's corners
# and of its rotation procedure thus serves all 27 cubes.
#
# The same rule rewrites a "c1" anywhere in 4.s: inside a longer word, in a
# number, in a comment. So 4.s holds it nowhere but in cube 1's own names,
# and names no cube from 10 to 19 directly (c15_home_x would read
# c25_home_x in the copy for cube 2); names of cubes 2 to 9 and 20 to 27
# pass unchanged into every copy.
