# Template 2.s: between the corner vertex declarations and the geometry.
#
# The run has just switched to the "%sasami" notation and declared the
# eight corner vertices of every cube ("vertex c5_blf c5_blf_x c5_blf_y
# c5_blf_z" and so on). The geometry blocks of the 27 cubes follow this
# file directly and are read in the same notation, so this file stays in it.
#
# Texture vertices. The geometry gives every corner of a face polygon one
# point of a grid of 4 x 4 points laid over each face of the puzzle as seen
# from outside: t11 is the top-left point, t41 the top-right, t14 the
# bottom-left and t44 the bottom-right (tens digit: the grid column from the
# left; units digit: the grid row from the top). The cube map
# (cube-map.svg) shows the points on every face. Each is given here as its
# place across and down a face's picture, from 0 to 1. t0 stands at every
# corner of an inner face, which is never seen.

tex_vertex t0 0 0

tex_vertex t11 0 0
tex_vertex t21 0.3333 0
tex_vertex t31 0.6667 0
tex_vertex t41 1 0
tex_vertex t12 0 0.3333
tex_vertex t22 0.3333 0.3333
tex_vertex t32 0.6667 0.3333
tex_vertex t42 1 0.3333
tex_vertex t13 0 0.6667
tex_vertex t23 0.3333 0.6667
tex_vertex t33 0.6667 0.6667
tex_vertex t43 1 0.6667
tex_vertex t14 0 1
tex_vertex t24 0.3333 1
tex_vertex t34 0.6667 1
tex_vertex t44 1 1

# Materials. Every face polygon takes the material named after the way it
# faces (front, back, left, right, top, bottom), on every cube, inner faces
# included. Here each is a plain colour, red green blue from 0 to 1; a
# material may as well carry a picture, which the texture vertices above
# spread over the nine stickers of its face.

material front
material_colour front 0 0.6 0.2

material back
material_colour back 0 0.3 0.8

material left
material_colour left 1 0.5 0

material right
material_colour right 0.8 0 0

material top
material_colour top 1 1 1

material bottom
material_colour bottom 1 0.85 0
