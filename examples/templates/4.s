
%sasami
# One small cube: where its eight corners start, one unit from its centre
# along each axis, and the procedure that turns it about that centre.
%eden

c1_blf_x=c1_home_x-1;	c1_blf_y=c1_home_y-1;	c1_blf_z=c1_home_z+1;
c1_brf_x=c1_home_x+1;	c1_brf_y=c1_home_y-1;	c1_brf_z=c1_home_z+1;
c1_trf_x=c1_home_x+1;	c1_trf_y=c1_home_y+1;	c1_trf_z=c1_home_z+1;
c1_tlf_x=c1_home_x-1;	c1_tlf_y=c1_home_y+1;	c1_tlf_z=c1_home_z+1;
c1_blb_x=c1_home_x-1;	c1_blb_y=c1_home_y-1;	c1_blb_z=c1_home_z-1;
c1_brb_x=c1_home_x+1;	c1_brb_y=c1_home_y-1;	c1_brb_z=c1_home_z-1;
c1_trb_x=c1_home_x+1;	c1_trb_y=c1_home_y+1;	c1_trb_z=c1_home_z-1;
c1_tlb_x=c1_home_x-1;	c1_tlb_y=c1_home_y+1;	c1_tlb_z=c1_home_z-1;

proc c1_rotate
{
   px=c1_blf_x;	py=c1_blf_y;	pz=c1_blf_z;	turn_point();	c1_blf_x=px;	c1_blf_y=py;	c1_blf_z=pz;
   px=c1_brf_x;	py=c1_brf_y;	pz=c1_brf_z;	turn_point();	c1_brf_x=px;	c1_brf_y=py;	c1_brf_z=pz;
   px=c1_trf_x;	py=c1_trf_y;	pz=c1_trf_z;	turn_point();	c1_trf_x=px;	c1_trf_y=py;	c1_trf_z=pz;
   px=c1_tlf_x;	py=c1_tlf_y;	pz=c1_tlf_z;	turn_point();	c1_tlf_x=px;	c1_tlf_y=py;	c1_tlf_z=pz;
   px=c1_blb_x;	py=c1_blb_y;	pz=c1_blb_z;	turn_point();	c1_blb_x=px;	c1_blb_y=py;	c1_blb_z=pz;
   px=c1_brb_x;	py=c1_brb_y;	pz=c1_brb_z;	turn_point();	c1_brb_x=px;	c1_brb_y=py;	c1_brb_z=pz;
   px=c1_trb_x;	py=c1_trb_y;	pz=c1_trb_z;	turn_point();	c1_trb_x=px;	c1_trb_y=py;	c1_trb_z=pz;
   px=c1_tlb_x;	py=c1_tlb_y;	pz=c1_tlb_z;	turn_point();	c1_tlb_x=px;	c1_tlb_y=py;	c1_tlb_z=pz;
}
