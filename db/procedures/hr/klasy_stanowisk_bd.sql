CREATE OR REPLACE TRIGGER klasy_stanowisk_bd BEFORE DELETE ON klasy_stanowisk FOR EACH ROW
  -- A system class of position features (systemowa = 1) is never deleted.
BEGIN
  IF OLD.systemowa = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Klasa systemowa nie może zostać usunięta';
  END IF;
END
