--  Package System for Ada 83 on GNU/Linux x86-64 (the predefined library of the analysis:
--  specifications only, written from the Reference Manual's definition).

package System is

   type Address is private;

   type Name is (GNU_Linux);
   System_Name : constant Name := GNU_Linux;

   Storage_Unit : constant := 8;
   Memory_Size  : constant := 9_223_372_036_854_775_807;

   --  System-dependent named numbers:

   Min_Int      : constant := -9_223_372_036_854_775_808;
   Max_Int      : constant := 9_223_372_036_854_775_807;
   Max_Digits   : constant := 15;
   Max_Mantissa : constant := 63;
   Fine_Delta   : constant := 1.084_202_172_485_504_434E-19;
   Tick         : constant := 0.000_001;

   --  Other system-dependent declarations:

   subtype Priority is Integer range 0 .. 97;

private

   type Address is range 0 .. Max_Int;

end System;
