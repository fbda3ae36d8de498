CREATE OR REPLACE TRIGGER zlec_guard_bu BEFORE UPDATE ON zlec FOR EACH ROW
-- A cost order or contract changed: the right, its number (the server's
-- when emptied, no other order's for a non-administrator) and the contract
-- and case of cost kind 2 kept in step (_zlec_guard). Its key stays.
BEGIN
  DECLARE v_nr VARCHAR(50) DEFAULT NEW.nr_zlecenia;
  DECLARE v_kontrakt VARCHAR(38) DEFAULT NEW.KontraktGUID;
  DECLARE v_case VARCHAR(38) DEFAULT NEW.case_GUID;
  IF NOT (NEW.GUID <=> OLD.GUID) AND _sys_program_account() THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Identyfikator zlecenia nie może się zmienić.';
  END IF;
  CALL _zlec_guard('UPDATE', NEW.GUID, NEW.Rodzaj, v_nr, OLD.nr_zlecenia, NEW.rodzaj_kosztu, v_kontrakt, v_case);
  SET NEW.nr_zlecenia = v_nr, NEW.KontraktGUID = v_kontrakt, NEW.case_GUID = v_case;
  -- A closing date needs level 1 of "EdycjaDatyZamkZlecenia" while the key
  -- is in the rights' dictionary.
  IF NOT (NEW.data_zamkniecia <=> OLD.data_zamkniecia) AND _sys_program_account()
     AND EXISTS (SELECT 1 FROM @AUTH@.uprawnienia_dict d WHERE d.miejsce = 'EdycjaDatyZamkZlecenia')
     AND _sys_right_level('EdycjaDatyZamkZlecenia') < 1 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Brak uprawnienia do zmiany daty zamknięcia zlecenia ("EdycjaDatyZamkZlecenia").';
  END IF;
  IF NEW.Rodzaj = 1 AND TRIM(NEW.nr_zlecenia) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Należy podać numer zlecenia!';
  END IF;
  SET NEW.alocaltime = NOW();
END
