--  A device register laid out bit by bit, and the C routine that reads it.
package Devices is

   type Status is record
      Ready : Boolean;
      Error : Boolean;
      Code  : Integer range 0 .. 63;
   end record;

   for Status use record
      Ready at 0 range 0 .. 0;
      Error at 0 range 1 .. 1;
      Code  at 0 range 2 .. 7;
   end record;

   function Read_Port (Port : Integer) return Integer;
   pragma Import (C, Read_Port, "read_port");

end Devices;
