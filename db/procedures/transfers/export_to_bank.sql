CREATE OR REPLACE PROCEDURE export_to_bank(IN p_klucz VARCHAR(200), IN p_debug VARCHAR(20), IN p_grupuj VARCHAR(20),
                                           IN p_bank VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The foreign-transfer export's first call: 'create.tab' makes the
  -- session's work tables as export_to_bank_2 does (with its right); the
  -- rest of that export goes through export_to_bank_2.
BEGIN
  IF p_klucz <> 'create.tab' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznane polecenie eksportu przelewów.';
  END IF;
  CALL export_to_bank_2('create.tab', p_debug, p_grupuj, p_bank);
END
