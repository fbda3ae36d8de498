CREATE OR REPLACE TRIGGER zapisy_guard_bu BEFORE UPDATE ON zapisy FOR EACH ROW
  -- A posted or closed line stays as it is, and a temporary one stays
  -- temporary and unnumbered, unless a ledger routine's road is open; a
  -- temporary line is judged as it was and as it becomes (_fk_zapisy_guard)
  -- and keeps its author. The kind follows the sign of the amount.
  -- The owners' accounts are not held.
BEGIN
  DECLARE v_off INT;
  DECLARE v_login VARCHAR(50);
  IF NEW.rodzaj_fk NOT BETWEEN 0 AND 4 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany rodzaj zapisu księgowego.';
  END IF;
  SET NEW.rodzaj_fk = CASE
    WHEN NEW.kwota < 0 AND NEW.rodzaj_fk IN (1, 3) THEN NEW.rodzaj_fk + 1
    WHEN NEW.kwota >= 0 AND NEW.rodzaj_fk IN (2, 4) THEN NEW.rodzaj_fk - 1
    ELSE NEW.rodzaj_fk END;
  IF _sys_program_account() AND NOT _fk_zapisy_road_open() THEN
    IF OLD.status <> 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zapis zaksięgowany lub zamknięty nie podlega zmianom.';
    END IF;
    IF NEW.status <> 0 OR NEW.nr_dekretu <> 0 OR NEW.nr_pozycji <> 0 THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Zapis księgowy zapisuje się jako tymczasowy: księguje, zamyka i numeruje go tylko serwer.';
    END IF;
    CALL _fk_zapisy_guard('U', OLD.rok, OLD.data_dowodu, OLD.Czy_Korekta, OLD.data_korekty, OLD.konto, OLD.uid,
                          v_off, v_login);
    CALL _fk_zapisy_guard('N', NEW.rok, NEW.data_dowodu, NEW.Czy_Korekta, NEW.data_korekty, NEW.konto, OLD.uid,
                          v_off, v_login);
    SET NEW.pozabilans = IFNULL(v_off, 0), NEW.uid = OLD.uid;
  END IF;
END
