--  Package Interfaces (Ada 95): the integer and modular types of the machine (specification only).

package Interfaces is
   pragma Pure (Interfaces);

   type Integer_8 is range -128 .. 127;
   type Integer_16 is range -32_768 .. 32_767;
   type Integer_32 is range -2_147_483_648 .. 2_147_483_647;
   type Integer_64 is range -9_223_372_036_854_775_808 .. 9_223_372_036_854_775_807;

   type Unsigned_8 is mod 256;
   type Unsigned_16 is mod 65_536;
   type Unsigned_32 is mod 4_294_967_296;
   type Unsigned_64 is mod 18_446_744_073_709_551_616;

   function Shift_Left (Value : Unsigned_8; Amount : Natural) return Unsigned_8;
   function Shift_Right (Value : Unsigned_8; Amount : Natural) return Unsigned_8;
   function Shift_Right_Arithmetic (Value : Unsigned_8; Amount : Natural) return Unsigned_8;
   function Rotate_Left (Value : Unsigned_8; Amount : Natural) return Unsigned_8;
   function Rotate_Right (Value : Unsigned_8; Amount : Natural) return Unsigned_8;

   function Shift_Left (Value : Unsigned_16; Amount : Natural) return Unsigned_16;
   function Shift_Right (Value : Unsigned_16; Amount : Natural) return Unsigned_16;
   function Shift_Right_Arithmetic (Value : Unsigned_16; Amount : Natural) return Unsigned_16;
   function Rotate_Left (Value : Unsigned_16; Amount : Natural) return Unsigned_16;
   function Rotate_Right (Value : Unsigned_16; Amount : Natural) return Unsigned_16;

   function Shift_Left (Value : Unsigned_32; Amount : Natural) return Unsigned_32;
   function Shift_Right (Value : Unsigned_32; Amount : Natural) return Unsigned_32;
   function Shift_Right_Arithmetic (Value : Unsigned_32; Amount : Natural) return Unsigned_32;
   function Rotate_Left (Value : Unsigned_32; Amount : Natural) return Unsigned_32;
   function Rotate_Right (Value : Unsigned_32; Amount : Natural) return Unsigned_32;

   function Shift_Left (Value : Unsigned_64; Amount : Natural) return Unsigned_64;
   function Shift_Right (Value : Unsigned_64; Amount : Natural) return Unsigned_64;
   function Shift_Right_Arithmetic (Value : Unsigned_64; Amount : Natural) return Unsigned_64;
   function Rotate_Left (Value : Unsigned_64; Amount : Natural) return Unsigned_64;
   function Rotate_Right (Value : Unsigned_64; Amount : Natural) return Unsigned_64;

   type IEEE_Float_32 is digits 6;
   type IEEE_Float_64 is digits 15;

end Interfaces;
