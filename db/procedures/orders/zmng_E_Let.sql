CREATE OR REPLACE PROCEDURE zmng_E_Let(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p_v1 VARCHAR(255),
                                       IN p_v2 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The actions on an order's edit copy p_guid, which must be this logon
  -- session's (a copy the person left in an ended session is taken over):
  --   'Post', 'PO.AfterPost': the copy counted again (_zmng_e_recalc);
  --   'Apply': the copy into the order (_zmng_e_apply), tried again after
  --     a deadlock with another station (four tries);
  --   'Clear', 'Cancel': the copy dropped (also one left by an ended session;
  --     the order stays as it was stored);
  --   'CheckBeforeApply': the message rows (Effect, MsgDlg, msg) about the
  --     apply: with p_v1 'PozycjeZerowe' a question when positions have a
  --     zero quantity; else what stops it (positions without goods, no due
  --     date);
  --   'DeletePozycjeZerowe', 'DeletePozycjeZPustymIdnTowr': those positions
  --     deleted;
  --   'TerminRealizacji.Z.ng.2.po': the header's due date into the positions;
  --   'Change.Magazyny.MagazynWys', 'Change.Magazyny.idnmagazyn': the
  --     warehouse p_v1 (a warehouse that exists) into the header and the
  --     positions;
  --   'ChangeWaluta': the currency p_v1 (one that exists; its rate p_v2 when
  --     it is a number above zero) into the header;
  --   'Update.kurs.z.zaglowka.i.przelicz': the header's rate into the
  --     positions, counted again.
  -- Texts are values only; a number that is no number refuses the action.
body: BEGIN
  DECLARE v_copy INT DEFAULT 0;
  DECLARE v_int INT DEFAULT NULL;
  SELECT COUNT(*) INTO v_copy FROM @AUTH@._ng_e_copies WHERE GUID = p_guid;
  IF p_action IN ('Clear', 'Cancel') THEN
    IF v_copy = 0 THEN
      LEAVE body;
    END IF;
    CALL _ng_e_own(p_guid, 'STALE');
    CALL _zmng_e_drop_rows(p_guid);
    DELETE FROM @AUTH@._ng_e_owners WHERE GUID = p_guid;
    DELETE FROM @AUTH@._ng_e_copies WHERE GUID = p_guid;
    LEAVE body;
  END IF;
  CALL _ng_e_own(p_guid, 'OWN');
  IF p_action IN ('Change.Magazyny.MagazynWys', 'Change.Magazyny.idnmagazyn', 'ChangeWaluta') THEN
    IF IFNULL(p_v1, '') NOT REGEXP '^[0-9]{1,9}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zmng_E_Let: niepoprawny numer.';
    END IF;
    SET v_int = CAST(p_v1 AS INT);
  END IF;
  CASE
  WHEN p_action IN ('Post', 'PO.AfterPost') THEN
    CALL _zmng_e_recalc(p_guid);
  WHEN p_action = 'Apply' THEN
    -- A deadlock with another station's save rolls the apply back whole;
    -- it is tried again, four times at most, then told as a deadlock.
    BEGIN
      DECLARE v_try INT DEFAULT 0;
      DECLARE v_dead INT DEFAULT 1;
      WHILE v_dead AND v_try < 4 DO
        SET v_dead = 0, v_try = v_try + 1;
        BEGIN
          DECLARE CONTINUE HANDLER FOR 1213 SET v_dead = 1;
          CALL _zmng_e_apply(p_guid);
        END;
      END WHILE;
      IF v_dead THEN
        SIGNAL SQLSTATE '40001'
          SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found when trying to get lock; try restarting transaction';
      END IF;
    END;
  WHEN p_action = 'CheckBeforeApply' AND p_v1 = 'PozycjeZerowe' THEN
    SELECT '' AS Effect, 'Ask' AS MsgDlg,
           CONCAT('Zamówienie ma ', COUNT(*), ' pozycji z zerową ilością.\r\nCzy usunąć je przed zapisem?') AS msg
      FROM @AUTH@.zmpo_e WHERE idnng = p_guid AND ilosc = 0 HAVING COUNT(*) > 0;
  WHEN p_action = 'CheckBeforeApply' THEN
    SELECT 'Stop' AS Effect, 'Error' AS MsgDlg, m.msg
      FROM (SELECT 1 AS o, CONCAT('Pozycja ', lp, ' nie ma towaru (usługi).') AS msg
              FROM @AUTH@.zmpo_e WHERE idnng = p_guid AND idntowr = ''
            UNION ALL
            SELECT 2, 'Nie nadano pola: Termin realizacji' FROM @AUTH@.zmng_e
             WHERE GUID = p_guid AND terminrealizacji IS NULL) m
     ORDER BY m.o;
  WHEN p_action = 'DeletePozycjeZerowe' THEN
    DELETE FROM @AUTH@.zmpo_e WHERE idnng = p_guid AND ilosc = 0;
    CALL _zmng_e_recalc(p_guid);
  WHEN p_action = 'DeletePozycjeZPustymIdnTowr' THEN
    DELETE FROM @AUTH@.zmpo_e WHERE idnng = p_guid AND idntowr = '';
    CALL _zmng_e_recalc(p_guid);
  WHEN p_action = 'TerminRealizacji.Z.ng.2.po' THEN
    UPDATE @AUTH@.zmpo_e p JOIN @AUTH@.zmng_e h ON h.GUID = p.idnng SET p.terminrealizacji = h.terminrealizacji
     WHERE p.idnng = p_guid AND h.terminrealizacji IS NOT NULL;
  WHEN p_action IN ('Change.Magazyny.MagazynWys', 'Change.Magazyny.idnmagazyn') THEN
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny WHERE IdnMagazynu = v_int) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego magazynu.';
    END IF;
    IF p_action = 'Change.Magazyny.MagazynWys' THEN
      UPDATE @AUTH@.zmng_e SET magazynwys = v_int WHERE GUID = p_guid;
      UPDATE @AUTH@.zmpo_e SET magazynwys = v_int WHERE idnng = p_guid;
    ELSE
      UPDATE @AUTH@.zmng_e SET idnmagazyn = v_int WHERE GUID = p_guid;
      UPDATE @AUTH@.zmpo_e SET idnmagazyn = v_int WHERE idnng = p_guid;
    END IF;
  WHEN p_action = 'ChangeWaluta' THEN
    IF v_int <> 0 AND NOT EXISTS (SELECT 1 FROM @AUTH@.waluty WHERE IDN = v_int) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej waluty.';
    END IF;
    UPDATE @AUTH@.zmng_e
       SET waluta = v_int,
           kurs = IF(v_int = 0, 1, IF(IFNULL(p_v2, '') REGEXP '^[0-9]{1,9}([.][0-9]{1,6})?$' AND CAST(p_v2 AS DECIMAL(19,6)) > 0,
                                     CAST(p_v2 AS DECIMAL(19,6)), kurs))
     WHERE GUID = p_guid;
    UPDATE @AUTH@.zmpo_e p JOIN @AUTH@.zmng_e h ON h.GUID = p.idnng SET p.kurs = h.kurs WHERE p.idnng = p_guid;
    CALL _zmng_e_recalc(p_guid);
  WHEN p_action = 'Update.kurs.z.zaglowka.i.przelicz' THEN
    UPDATE @AUTH@.zmpo_e p JOIN @AUTH@.zmng_e h ON h.GUID = p.idnng SET p.kurs = h.kurs WHERE p.idnng = p_guid;
    CALL _zmng_e_recalc(p_guid);
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zmng_E_Let: nieznana akcja.';
  END CASE;
END
