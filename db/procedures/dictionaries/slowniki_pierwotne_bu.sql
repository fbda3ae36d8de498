CREATE OR REPLACE TRIGGER slowniki_pierwotne_bu BEFORE UPDATE ON slowniki_pierwotne FOR EACH ROW
  -- A system value may be neither changed nor made or unmade a system value,
  -- also not by a statement of the program's account that bypasses the
  -- editor.
BEGIN
  IF OLD.System = 1 OR NEW.System <> OLD.System THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Jest to wartość systemowa i nie podlega edycji!';
  END IF;
END
