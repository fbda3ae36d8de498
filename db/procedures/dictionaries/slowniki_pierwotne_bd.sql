CREATE OR REPLACE TRIGGER slowniki_pierwotne_bd BEFORE DELETE ON slowniki_pierwotne FOR EACH ROW
  -- A system value may not be deleted, by the editor or by any statement.
BEGIN
  IF OLD.System = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Jest to wartość systemowa i nie podlega edycji!';
  END IF;
END
