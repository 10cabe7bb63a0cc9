package Ada.Characters is
   pragma Pure (Characters);
end Ada.Characters;
