--  A bounded stack of any element.
generic
   type Item is private;
   Size : Positive;
package Stacks is

   Empty : exception;

   procedure Push (X : in Item);
   function Pop return Item;
   function Depth return Natural;

end Stacks;
