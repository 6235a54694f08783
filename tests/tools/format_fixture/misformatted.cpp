// Written against the style on purpose: the format check must name this file.
int  Misformatted( int a,int b ){
  return a+b; }
