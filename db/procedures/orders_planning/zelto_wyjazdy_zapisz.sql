CREATE OR REPLACE PROCEDURE zelto_wyjazdy_zapisz(IN p_guid VARCHAR(38), IN p_nrwewn VARCHAR(50), IN p_temat VARCHAR(250),
                                                 IN p_start VARCHAR(20), IN p_area VARCHAR(38), IN p_kierowca VARCHAR(38),
                                                 IN p_kasa VARCHAR(50), IN p_pojazd INT, IN p_opis VARCHAR(250))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A new trip (p_guid: a braced GUID no trip holds, empty for a new one)
  -- of the session's person in one transaction: its CRM object (the
  -- subject) and its record (number, day p_start 'yyyy-mm-dd', district,
  -- driver, fiscal till, vehicle of katcols type 7 column 1, description),
  -- of the district's user group. The district must be one the person
  -- sees, the driver a person with a program account (or none), the
  -- vehicle a listed one (or 0). One row: GUID.
BEGIN
  DECLARE v_day DATE DEFAULT NULL;
  DECLARE v_guid VARCHAR(38);
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_rej VARCHAR(100) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _sys_own_change('Wyjazdu nie zapisuje się wewnątrz otwartej transakcji.');
  IF IFNULL(p_start, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
    SET v_day = STR_TO_DATE(p_start, '%Y-%m-%d');
  END IF;
  IF v_day IS NULL OR v_day < '1900-01-01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podaj termin wyjazdu.';
  END IF;
  SELECT ugrpGUID INTO v_ugrp FROM @AUTH@.erp_area_nodes
   WHERE GUID = IFNULL(p_area, '') AND Type = 'REW' AND deleted = 0 AND _zmng_widoczne(ugrpGUID) LIMIT 1;
  IF v_ugrp IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej trasy albo nie masz do niej dostępu.';
  END IF;
  IF IFNULL(p_kierowca, '') <> '' AND NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = p_kierowca) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego kierowcy.';
  END IF;
  IF IFNULL(p_pojazd, 0) <> 0 THEN
    SELECT valuex INTO v_rej FROM @AUTH@.katcols WHERE typ = 7 AND colnr = 1 AND klucz = p_pojazd ORDER BY rok LIMIT 1;
    IF v_rej IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego samochodu.';
    END IF;
  END IF;
  SET v_guid = IF(IFNULL(p_guid, '') = '', CONCAT('{', UPPER(UUID()), '}'), p_guid);
  IF v_guid NOT REGEXP '^\\{[0-9A-Fa-f-]{36}\\}$' OR EXISTS (SELECT 1 FROM @AUTH@.crm_commisions WHERE GUID = v_guid) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wyjazd o takim identyfikatorze już istnieje.';
  END IF;
  START TRANSACTION;
  INSERT INTO @AUTH@.crm_commisions (GUID, temat) VALUES (v_guid, LEFT(IFNULL(p_temat, ''), 250));
  INSERT INTO @AUTH@.crm_spedycje (commisionGUID, nrwewn, DataWyjazdu, KierowcaGUID, nr_rej, ugrpguid, areaGUID, katcol0,
                                   pr_typ_zmiany, Opis)
    VALUES (v_guid, LEFT(IFNULL(p_nrwewn, ''), 50), v_day, IFNULL(p_kierowca, ''), LEFT(IFNULL(v_rej, ''), 100), v_ugrp,
            p_area, IFNULL(p_pojazd, 0), LEFT(IFNULL(p_kasa, ''), 50), LEFT(IFNULL(p_opis, ''), 250));
  COMMIT;
  SELECT v_guid AS GUID;
END
