generic
   type Element is private;
procedure Swap (Left, Right : in out Element);
