%sasami
# Template 1.s: the start of the script.
#
# This set shows the structure and the naming that the generated lines of
# the script expect. The exact syntax of each definition belongs to the
# interpreter the script is written for; this set claims no particular one,
# and its definitions are written in the shapes the generated lines use.
#
# Two notations take turns in the script. A line "%eden" or "%sasami"
# switches to the notation it names. The generated lines write comments as
# "#" lines in the "%sasami" notation, so this set does the same: a comment
# between definitions is one switch to "%sasami", the "#" lines, and a
# switch back, as the heading of the button handlers is written.
#
# The run puts the centre definitions and face predicates of the 27 cubes
# ("c5_x is (c5_blb_x+c5_trf_x)/2;" and so on) directly after this file,
# with no switch line of its own, so this file ends in the notation that
# reads them: the one named "%eden".
#
# Where things are: x grows to the right, y upwards and z towards a viewer
# in front of the front face. The centre of the puzzle is at 0 0 0 and each
# small cube is 2 units wide, so the cube centres lie at -2, 0 or 2 on each
# axis. The face x>0 is the right face, y>0 the top, z>0 the front.
#
# The rotation variables: the button handlers set all six right before they
# call a cube's rotation procedure, as the sine and the cosine of the turn
# about each axis. They start as no turn at all.
%eden

xsina=0;	xcosa=1;	ysina=0;	ycosa=1;	zsina=0;	zcosa=1;

%sasami
# turn_point turns the point px py pz by the rotation variables: about the
# x axis, then y, then z. A handler asks for a quarter turn about one axis
# and none about the other two, so whole coordinates stay whole. The
# rotation procedure of every cube (template 4.s) calls it for each corner.
%eden

proc turn_point
{
   turn_y=py*xcosa-pz*xsina;	pz=py*xsina+pz*xcosa;	py=turn_y;
   turn_z=pz*ycosa-px*ysina;	px=pz*ysina+px*ycosa;	pz=turn_z;
   turn_x=px*zcosa-py*zsina;	py=px*zsina+py*zcosa;	px=turn_x;
}

%sasami
# Where each small cube starts: the centre of cube n is cn_home_x,
# cn_home_y, cn_home_z. Template 4.s places the eight corners of a cube
# one unit from its centre along each axis.
#
# The cube numbers run layer by layer from the front (1 to 9, 10 to 18,
# 19 to 27), within a layer row by row from the top, and within a row from
# the right to the left; the cube map (cube-map.svg) shows them all.
%eden

c1_home_x=2;	c1_home_y=2;	c1_home_z=2;
c2_home_x=0;	c2_home_y=2;	c2_home_z=2;
c3_home_x=-2;	c3_home_y=2;	c3_home_z=2;
c4_home_x=2;	c4_home_y=0;	c4_home_z=2;
c5_home_x=0;	c5_home_y=0;	c5_home_z=2;
c6_home_x=-2;	c6_home_y=0;	c6_home_z=2;
c7_home_x=2;	c7_home_y=-2;	c7_home_z=2;
c8_home_x=0;	c8_home_y=-2;	c8_home_z=2;
c9_home_x=-2;	c9_home_y=-2;	c9_home_z=2;

c10_home_x=2;	c10_home_y=2;	c10_home_z=0;
c11_home_x=0;	c11_home_y=2;	c11_home_z=0;
c12_home_x=-2;	c12_home_y=2;	c12_home_z=0;
c13_home_x=2;	c13_home_y=0;	c13_home_z=0;
c14_home_x=0;	c14_home_y=0;	c14_home_z=0;
c15_home_x=-2;	c15_home_y=0;	c15_home_z=0;
c16_home_x=2;	c16_home_y=-2;	c16_home_z=0;
c17_home_x=0;	c17_home_y=-2;	c17_home_z=0;
c18_home_x=-2;	c18_home_y=-2;	c18_home_z=0;

c19_home_x=2;	c19_home_y=2;	c19_home_z=-2;
c20_home_x=0;	c20_home_y=2;	c20_home_z=-2;
c21_home_x=-2;	c21_home_y=2;	c21_home_z=-2;
c22_home_x=2;	c22_home_y=0;	c22_home_z=-2;
c23_home_x=0;	c23_home_y=0;	c23_home_z=-2;
c24_home_x=-2;	c24_home_y=0;	c24_home_z=-2;
c25_home_x=2;	c25_home_y=-2;	c25_home_z=-2;
c26_home_x=0;	c26_home_y=-2;	c26_home_z=-2;
c27_home_x=-2;	c27_home_y=-2;	c27_home_z=-2;
