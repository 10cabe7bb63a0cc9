--  Package System for Ada 95 on GNU/Linux x86-64 (the predefined library of the analysis:
--  specifications only, written from the Reference Manual's definition).

package System is
   pragma Preelaborate (System);

   type Name is (GNU_Linux);
   System_Name : constant Name := GNU_Linux;

   --  System-dependent named numbers:

   Min_Int               : constant := -9_223_372_036_854_775_808;
   Max_Int               : constant := 9_223_372_036_854_775_807;

   Max_Binary_Modulus    : constant := 18_446_744_073_709_551_616;
   Max_Nonbinary_Modulus : constant := 4_294_967_295;

   Max_Base_Digits       : constant := 18;
   Max_Digits            : constant := 18;

   Max_Mantissa          : constant := 63;
   Fine_Delta            : constant := 1.084_202_172_485_504_434E-19;

   Tick                  : constant := 0.000_001;

   --  Storage-related declarations:

   type Address is private;
   Null_Address : constant Address;

   Storage_Unit : constant := 8;
   Word_Size    : constant := 64;
   Memory_Size  : constant := 18_446_744_073_709_551_616;

   --  Address comparison:

   function "<" (Left, Right : Address) return Boolean;
   function "<=" (Left, Right : Address) return Boolean;
   function ">" (Left, Right : Address) return Boolean;
   function ">=" (Left, Right : Address) return Boolean;
   function "=" (Left, Right : Address) return Boolean;

   --  Other system-dependent declarations:

   type Bit_Order is (High_Order_First, Low_Order_First);
   Default_Bit_Order : constant Bit_Order := Low_Order_First;

   --  Priority-related declarations:

   subtype Any_Priority is Integer range 0 .. 98;
   subtype Priority is Any_Priority range 0 .. 97;
   subtype Interrupt_Priority is Any_Priority range 98 .. 98;

   Default_Priority : constant Priority := 48;

private

   type Address is mod Memory_Size;
   Null_Address : constant Address := 0;

end System;
