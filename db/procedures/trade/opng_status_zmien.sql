CREATE OR REPLACE PROCEDURE opng_status_zmien(IN p_action VARCHAR(20), IN p_guid VARCHAR(38), IN p_value INT,
                                              IN p_text VARCHAR(255), IN p_ip VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The register's marks of one stored document (not deleted, not a
  -- number's placeholder), each written with its activity-log row (place
  -- 2000, action 130, the station's address p_ip) in one transaction:
  --   'STATUS': opng.status becomes p_value; the person needs a level above
  --     0 on "opng|EditStatus" and on the kind's key with "|status";
  --   'FISKALNY': p_value 1 sets the fiscal-print mark (0 -> 1), 0 takes it
  --     back; "ZmienStatusFiskalny" above 0 does both, "OdblokujPraragon
  --     Fiskalny" above 0 only takes back the mark 2 (a print that did not
  --     finish);
  --   'OBIEG': opng.status_obieg becomes p_value, a flow status of the
  --     dictionary STATUSY_OBIEGU; the person needs a level above 0 on
  --     "Operacje_zmiana_statusu_obiegu";
  --   'ZATWIERDZ': a registry-office document (kinds 5 to 8, 23 to 26, 104,
  --     111) without remarks gets the remarks p_text and the flow status 8;
  --     the person needs level 4 on the kind's key; a document with remarks
  --     is left alone;
  --   'NIEFAKTUROWANA': a goods issue or receipt note (kinds 10, 12) is
  --     marked as one no invoice is to take over (its open positions'
  --     idnwz_guid becomes "niefakturowana", which the invoicing and attach
  --     roads skip), or a marked one has the mark taken back; a note an
  --     invoice took over (any position) is refused with "Dokument jest już
  --     podpięty."; the person needs to see the document in the register
  --     and level 4 on the kind's key; logged as place 3, action 3,
  --     "Status = Niefakturowana" or "Status = Fakturowana".
  --   'EMAIL' (p_value 1): the mark that the document went by mail;
  --   'EDI': the EDI mark 1 and the status p_value, when the series of
  --     electronic documents wrote the document's file;
  --   'ANULUJ' (p_value 1): the cancelled flag (status bit 4) of a document
  --     the person may change (_opng_guard_rights);
  --   'DEKRETACJA' (p_value 1): the posted mark made what the document's
  --     ledger lines say (set while it has any, taken back while it has
  --     none); the person needs level 2 on "zapisyfk|poziom";
  --   these four need a document the person sees in the register, and
  --     write no log row.
  -- Every mark is written with its road noted (_opng_mark_road): the
  -- documents' guard lets no other statement change it.
  -- Answers one row: Wynik 1 changed, 0 no such document, 2 nothing to
  -- change (the value is there already, or the document is not one the
  -- action changes; no log row), 3 no right, 4 refused by the document's
  -- state; Komunikat the text for the user. Refused inside the caller's transaction (the change and its log
  -- row would then be the caller's to roll back).
BEGIN
  DECLARE v_guid VARCHAR(38);
  DECLARE v_status INT;
  DECLARE v_rodzaj INT;
  DECLARE v_printed INT;
  DECLARE v_uwagi TEXT;
  DECLARE v_obieg INT;
  DECLARE v_obieg_name VARCHAR(255);
  DECLARE v_key VARCHAR(50);
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_idnuser VARCHAR(50);
  DECLARE v_email, v_edi, v_zaks, v_posted INT;
  DECLARE v_text VARCHAR(500) DEFAULT '';
  DECLARE v_info VARCHAR(255) DEFAULT '';
  DECLARE v_result INT DEFAULT 0;
  DECLARE v_marked INT DEFAULT 0;
  DECLARE v_attached INT DEFAULT 0;
  DECLARE v_place INT DEFAULT 2000;
  DECLARE v_act INT DEFAULT 130;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _sys_own_change('Statusu dokumentu nie zmienia się wewnątrz otwartej transakcji.');
  IF p_action IS NULL OR p_action NOT IN ('STATUS', 'FISKALNY', 'OBIEG', 'ZATWIERDZ', 'NIEFAKTUROWANA', 'EMAIL', 'EDI',
                                          'ANULUJ', 'DEKRETACJA') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_status_zmien: nieznana operacja.';
  END IF;
  IF p_value IS NULL OR (p_action IN ('FISKALNY', 'DEKRETACJA', 'ANULUJ') AND p_value NOT IN (0, 1))
     OR (p_action IN ('STATUS', 'OBIEG', 'EDI') AND p_value < 0) OR (p_action = 'EMAIL' AND p_value <> 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_status_zmien: niedozwolona wartość.';
  END IF;
  IF p_action = 'OBIEG' THEN
    SELECT DisplayValue INTO v_obieg_name FROM @AUTH@.slowniki_pierwotne
     WHERE Slownik_GUID = 'STATUSY_OBIEGU' AND `Value` = CAST(p_value AS CHAR) LIMIT 1;
    IF v_obieg_name IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_status_zmien: nie ma takiego statusu obiegu.';
    END IF;
  END IF;
  IF p_action = 'ZATWIERDZ' AND TRIM(IFNULL(p_text, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_status_zmien: brak tekstu uwag.';
  END IF;
  START TRANSACTION;
  -- The row is locked from the read to the change: two stations changing
  -- one document log one change.
  SELECT o.GUID, o.status, o.rodzaj, o.paragon_printed, o.uwagi, o.status_obieg, _opng_rodzaj_klucz(o.rodzaj),
         o.ugrpGUID, o.idnuser, o.statusEmail, o.statusEDI, o.zaksiegowana
    INTO v_guid, v_status, v_rodzaj, v_printed, v_uwagi, v_obieg, v_key, v_ugrp, v_idnuser, v_email, v_edi, v_zaks
    FROM @AUTH@.opng o
   WHERE o.GUID = p_guid AND o.deleted = 0 AND o.nrdokfin <> 'LOCKED' LIMIT 1 FOR UPDATE;
  IF v_guid IS NULL THEN
    SET v_result = 0, v_text = 'Nie ma takiego dokumentu.';
  ELSEIF p_action = 'STATUS' THEN
    IF _sys_right_level('opng|EditStatus') <= 0 OR _sys_right_level(CONCAT(v_key, '|status')) <= 0 THEN
      SET v_result = 3, v_text = 'Nie masz uprawnień do zmiany statusu dla tego rodzaju dokumentu!';
    ELSEIF v_status <=> p_value THEN
      SET v_result = 2;
    ELSE
      CALL _opng_mark_road(v_guid, 1);
      UPDATE @AUTH@.opng SET status = p_value WHERE GUID = v_guid;
      CALL _opng_mark_road(v_guid, 0);
      SET v_result = 1, v_info = 'Zmiana statusu operacji';
    END IF;
  ELSEIF p_action = 'FISKALNY' THEN
    IF _sys_right_level('ZmienStatusFiskalny') > 0 THEN
      IF (p_value = 1) = (IFNULL(v_printed, 0) <> 0) THEN
        SET v_result = 2;
      ELSE
        SET v_result = 1;
      END IF;
    ELSEIF _sys_right_level('OdblokujPraragonFiskalny') > 0 AND p_value = 0 THEN
      IF v_printed = 2 THEN
        SET v_result = 1;
      ELSE
        SET v_result = 2, v_text = 'Zdjąć można tylko status "fiskalny" wydruku, który się nie zakończył.';
      END IF;
    ELSE
      SET v_result = 3, v_text = 'Nie masz uprawnień do zmiany statusu "fiskalny".';
    END IF;
    IF v_result = 1 AND p_value = 1 THEN
      UPDATE @AUTH@.opng SET paragon_printed = 1 WHERE GUID = v_guid;
      SET v_info = 'Ustawienie statusu "fiskalny"';
    ELSEIF v_result = 1 THEN
      INSERT INTO @AUTH@._opng_fiscal_unlock (connection_id, GUID) VALUES (CONNECTION_ID(), v_guid);
      UPDATE @AUTH@.opng SET paragon_printed = 0 WHERE GUID = v_guid;
      DELETE FROM @AUTH@._opng_fiscal_unlock WHERE connection_id = CONNECTION_ID() AND GUID = v_guid;
      SET v_info = 'Zdjęcie statusu "fiskalny"';
    END IF;
  ELSEIF p_action = 'OBIEG' THEN
    IF _sys_right_level('Operacje_zmiana_statusu_obiegu') <= 0 THEN
      SET v_result = 3, v_text = 'Brak uprawnień do zmiany statusu obiegu dokumentów!';
    ELSEIF v_obieg <=> p_value THEN
      SET v_result = 2;
    ELSE
      CALL _opng_mark_road(v_guid, 1);
      UPDATE @AUTH@.opng SET status_obieg = p_value WHERE GUID = v_guid;
      CALL _opng_mark_road(v_guid, 0);
      SET v_result = 1, v_info = LEFT(CONCAT('Zmiana statusu obiegu na: "', v_obieg_name, '"'), 255);
    END IF;
  ELSEIF p_action = 'NIEFAKTUROWANA' THEN
    IF v_rodzaj NOT IN (10, 12) THEN
      SET v_result = 2;
    ELSEIF NOT _opng_rejestr_widzi(_sys_session_person(), v_ugrp) OR _sys_right_level(v_key) < 4 THEN
      SET v_result = 3, v_text = CONCAT('Nie masz uprawnień do zmiany dokumentów tego rodzaju.\r\nMiejsce uprawnienia:\r\n"',
                                        v_key, '"');
    ELSE
      -- The positions are held as the attach road holds them (header
      -- first), so an invoice taking the note meanwhile waits or is told.
      SELECT IFNULL(SUM(idnwz_guid = 'niefakturowana'), 0),
             IFNULL(SUM(idnwz_guid NOT IN ('', 'niefakturowana') OR IdnWZ <> 0), 0)
        INTO v_marked, v_attached
        FROM @AUTH@.oppo WHERE GUIDNg = v_guid FOR UPDATE;
      SET v_place = 3, v_act = 3;
      IF v_attached > 0 THEN
        SET v_result = 4, v_text = 'Dokument jest już podpięty.';
      ELSEIF v_marked > 0 THEN
        UPDATE @AUTH@.oppo SET idnwz_guid = '' WHERE GUIDNg = v_guid AND idnwz_guid = 'niefakturowana';
        SET v_result = 1, v_info = 'Status = Fakturowana';
      ELSE
        UPDATE @AUTH@.oppo SET idnwz_guid = 'niefakturowana' WHERE GUIDNg = v_guid AND idnwz_guid = '' AND IdnWZ = 0;
        SET v_result = 1, v_info = 'Status = Niefakturowana';
      END IF;
    END IF;
  ELSEIF p_action IN ('EMAIL', 'EDI', 'ANULUJ', 'DEKRETACJA') THEN
    IF _opng_sesja_widzi(v_ugrp) = 0 THEN
      SET v_result = 0, v_text = 'Nie ma takiego dokumentu albo nie masz do niego dostępu.';
    ELSEIF p_action = 'ANULUJ' THEN
      -- The cancelled mark of a document its saver may change.
      CALL _opng_guard_rights(v_guid, v_rodzaj, v_ugrp, v_idnuser, 0);
    ELSEIF p_action = 'DEKRETACJA' AND _sys_right_level('zapisyfk|poziom') < 2 THEN
      SET v_result = 3, v_text = 'Nie masz uprawnień do dekretacji dokumentów.\r\nMiejsce uprawnienia:\r\n"zapisyfk|poziom"';
    END IF;
    IF v_text = '' THEN
      SET v_posted = EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE idnoper = v_guid);
      IF (p_action = 'EMAIL' AND v_email = 1) OR (p_action = 'EDI' AND v_edi = 1 AND v_status <=> p_value)
         OR (p_action = 'ANULUJ' AND (v_status & 4) <> 0) OR (p_action = 'DEKRETACJA' AND v_zaks <=> v_posted) THEN
        SET v_result = 2;
      ELSE
        CALL _opng_mark_road(v_guid, 1);
        IF p_action = 'EMAIL' THEN
          UPDATE @AUTH@.opng SET statusEmail = 1 WHERE GUID = v_guid;
        ELSEIF p_action = 'EDI' THEN
          UPDATE @AUTH@.opng SET statusEDI = 1, status = p_value WHERE GUID = v_guid;
        ELSEIF p_action = 'ANULUJ' THEN
          UPDATE @AUTH@.opng SET status = status | 4 WHERE GUID = v_guid;
        ELSE
          UPDATE @AUTH@.opng SET zaksiegowana = v_posted WHERE GUID = v_guid;
        END IF;
        CALL _opng_mark_road(v_guid, 0);
        SET v_result = 1;
      END IF;
    END IF;
  ELSE
    IF v_rodzaj NOT IN (5, 6, 7, 8, 23, 24, 25, 26, 104, 111) OR TRIM(IFNULL(v_uwagi, '')) <> '' THEN
      SET v_result = 2;
    ELSEIF _sys_right_level(v_key) < 4 THEN
      SET v_result = 3, v_text = CONCAT('Nie masz uprawnień do zmiany dokumentów tego rodzaju.\r\nMiejsce uprawnienia:\r\n"',
                                        v_key, '"');
    ELSE
      CALL _opng_mark_road(v_guid, 1);
      UPDATE @AUTH@.opng SET uwagi = p_text, status_obieg = 8 WHERE GUID = v_guid;
      CALL _opng_mark_road(v_guid, 0);
      SET v_result = 1, v_info = 'Zmiana statusu obiegu na: "Zatwierdzony przez kierownika"';
    END IF;
  END IF;
  IF v_result = 1 AND v_info <> '' THEN
    INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info)
      VALUES ('', '', v_place, v_act, v_guid, LEFT(IFNULL(p_ip, ''), 255), v_info);
  END IF;
  COMMIT;
  SELECT v_result AS Wynik, v_text AS Komunikat;
END
