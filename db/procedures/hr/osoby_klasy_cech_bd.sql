CREATE OR REPLACE TRIGGER osoby_klasy_cech_bd BEFORE DELETE ON osoby_klasy_cech FOR EACH ROW
  -- Feature classes 1 and 2 are the program's own: no client deletes them.
BEGIN
  IF OLD.idn <= 2 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie można usunąć tej klasy!';
  END IF;
END
