--  Package Standard for Ada 83 on GNU/Linux x86-64 (the predefined library of the analysis:
--  specifications only, written from the Reference Manual's definition).

package Standard is

   type Boolean is (False, True);

   type Integer is range -2_147_483_648 .. 2_147_483_647;

   subtype Natural  is Integer range 0 .. 2_147_483_647;
   subtype Positive is Integer range 1 .. 2_147_483_647;

   type Short_Integer is range -32_768 .. 32_767;
   type Long_Integer is range -9_223_372_036_854_775_808 .. 9_223_372_036_854_775_807;

   type Float is digits 6 range -3.40282_34663_85288_6E+38 .. 3.40282_34663_85288_6E+38;
   type Long_Float is digits 15
     range -1.79769_31348_62315_7E+308 .. 1.79769_31348_62315_7E+308;

   --  The 128 characters of the ASCII character set.

   type Character is
     (nul, soh, stx, etx, eot, enq, ack, bel,
       bs, ht, lf, vt, ff, cr, so, si,
       dle, dc1, dc2, dc3, dc4, nak, syn, etb,
       can, em, sub, esc, fs, gs, rs, us,
       ' ', '!', '"', '#', '$', '%', '&', ''',
       '(', ')', '*', '+', ',', '-', '.', '/',
       '0', '1', '2', '3', '4', '5', '6', '7',
       '8', '9', ':', ';', '<', '=', '>', '?',
       '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G',
       'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
       'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W',
       'X', 'Y', 'Z', '[', '\', ']', '^', '_',
       '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g',
       'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
       'p', 'q', 'r', 's', 't', 'u', 'v', 'w',
       'x', 'y', 'z', '{', '|', '}', '~', del);

   package ASCII is

      --  Control characters:

      NUL  : constant Character := nul;
      SOH  : constant Character := soh;
      STX  : constant Character := stx;
      ETX  : constant Character := etx;
      EOT  : constant Character := eot;
      ENQ  : constant Character := enq;
      ACK  : constant Character := ack;
      BEL  : constant Character := bel;
      BS   : constant Character := bs;
      HT   : constant Character := ht;
      LF   : constant Character := lf;
      VT   : constant Character := vt;
      FF   : constant Character := ff;
      CR   : constant Character := cr;
      SO   : constant Character := so;
      SI   : constant Character := si;
      DLE  : constant Character := dle;
      DC1  : constant Character := dc1;
      DC2  : constant Character := dc2;
      DC3  : constant Character := dc3;
      DC4  : constant Character := dc4;
      NAK  : constant Character := nak;
      SYN  : constant Character := syn;
      ETB  : constant Character := etb;
      CAN  : constant Character := can;
      EM   : constant Character := em;
      SUB  : constant Character := sub;
      ESC  : constant Character := esc;
      FS   : constant Character := fs;
      GS   : constant Character := gs;
      RS   : constant Character := rs;
      US   : constant Character := us;
      DEL  : constant Character := del;

      --  Other characters:

      Exclam     : constant Character := '!';
      Quotation  : constant Character := '"';
      Sharp      : constant Character := '#';
      Dollar     : constant Character := '$';
      Percent    : constant Character := '%';
      Ampersand  : constant Character := '&';
      Colon      : constant Character := ':';
      Semicolon  : constant Character := ';';
      Query      : constant Character := '?';
      At_Sign    : constant Character := '@';
      L_Bracket  : constant Character := '[';
      Back_Slash : constant Character := '\';
      R_Bracket  : constant Character := ']';
      Circumflex : constant Character := '^';
      Underline  : constant Character := '_';
      Grave      : constant Character := '`';
      L_Brace    : constant Character := '{';
      Bar        : constant Character := '|';
      R_Brace    : constant Character := '}';
      Tilde      : constant Character := '~';

      --  Lower case letters:

      LC_A : constant Character := 'a';
      LC_B : constant Character := 'b';
      LC_C : constant Character := 'c';
      LC_D : constant Character := 'd';
      LC_E : constant Character := 'e';
      LC_F : constant Character := 'f';
      LC_G : constant Character := 'g';
      LC_H : constant Character := 'h';
      LC_I : constant Character := 'i';
      LC_J : constant Character := 'j';
      LC_K : constant Character := 'k';
      LC_L : constant Character := 'l';
      LC_M : constant Character := 'm';
      LC_N : constant Character := 'n';
      LC_O : constant Character := 'o';
      LC_P : constant Character := 'p';
      LC_Q : constant Character := 'q';
      LC_R : constant Character := 'r';
      LC_S : constant Character := 's';
      LC_T : constant Character := 't';
      LC_U : constant Character := 'u';
      LC_V : constant Character := 'v';
      LC_W : constant Character := 'w';
      LC_X : constant Character := 'x';
      LC_Y : constant Character := 'y';
      LC_Z : constant Character := 'z';

   end ASCII;

   --  Predefined string type:

   type String is array (Positive range <>) of Character;

   type Duration is delta 0.000000001
     range -9_223_372_036.854_775_807 .. 9_223_372_036.854_775_807;

   --  The predefined exceptions:

   Constraint_Error : exception;
   Numeric_Error    : exception;
   Program_Error    : exception;
   Storage_Error    : exception;
   Tasking_Error    : exception;

end Standard;
