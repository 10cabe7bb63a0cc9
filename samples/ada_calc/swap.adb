procedure Swap (Left, Right : in out Element) is
   Kept : constant Element := Left;
begin
   Left := Right;
   Right := Kept;
end Swap;
