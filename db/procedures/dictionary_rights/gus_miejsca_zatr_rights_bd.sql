CREATE OR REPLACE TRIGGER gus_miejsca_zatr_rights_bd BEFORE DELETE ON gus_miejsca_zatr FOR EACH ROW
-- A row deleted by a program account: the right of the dictionary's window
-- (_dict_table_guard). A workplace an employee's entry names stays.
BEGIN
  CALL _dict_table_guard('PL_SL_MIEJSCE_ZATRUDNIENIA', 1, 'DELETE', 'Miejsca zatrudnienia (GUS)');
  -- The key of prac_gus holds it as well; this says why in the window's words.
  IF _sys_program_account()
     AND EXISTS (SELECT 1 FROM @AUTH@.prac_gus p WHERE p.MiejsceZatrGUID = OLD.GUID) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'To miejsce zatrudnienia jest używane';
  END IF;
END
