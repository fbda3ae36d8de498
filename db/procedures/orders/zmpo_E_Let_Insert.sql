CREATE OR REPLACE PROCEDURE zmpo_E_Let_Insert(IN p_action VARCHAR(30), INOUT p_guid VARCHAR(38), IN p_ng VARCHAR(38),
                                              IN p4 VARCHAR(255), IN p_ilosc VARCHAR(255), IN p6 VARCHAR(255),
                                              IN p7 VARCHAR(255), IN p8 VARCHAR(255), IN p9 VARCHAR(255),
                                              IN p10 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'IdnTowr.E': a new position of this session's order copy p_ng, made by
  -- the server with the header's kind, warehouses, due date, counterparty,
  -- rate and version, the kind's stock effect, the next line number and the
  -- quantity p_ilosc (1 when it is no number). Answers its GUID (one row,
  -- and in p_guid).
  -- 'Multiplikuj': the position p_guid of this session's order copy
  -- becomes p_ilosc positions (2 .. 100) sharing its quantity (each the
  -- quotient to 4 decimals, the first one the rest too), the copies with
  -- every column of the position but its key, after its number (the caller
  -- numbers the list again); one transaction (none may be open around it).
body: BEGIN
  DECLARE v_guid VARCHAR(38) DEFAULT CONCAT('{', UPPER(UUID()), '}');
  DECLARE v_ilosc DECIMAL(19,4) DEFAULT 1;
  IF p_action = 'Multiplikuj' THEN
    BEGIN
      DECLARE v_ng VARCHAR(38) DEFAULT NULL;
      DECLARE v_n, v_i INT DEFAULT 1;
      DECLARE v_q, v_c DECIMAL(19,4);
      SELECT idnng INTO v_ng FROM @AUTH@.zmpo_e WHERE GUID = IFNULL(p_guid, '') LIMIT 1;
      IF v_ng IS NULL OR v_ng = '' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej pozycji kopii edycyjnej.';
      END IF;
      IF TRIM(IFNULL(p_ilosc, '')) NOT REGEXP '^[0-9]{1,3}$' OR CAST(TRIM(p_ilosc) AS SIGNED) NOT BETWEEN 2 AND 100 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pozycję można rozbić na 2 do 100 pozycji.';
      END IF;
      SET v_n = CAST(TRIM(p_ilosc) AS SIGNED);
      CALL _ng_e_no_transaction();
      CALL _ng_e_own(v_ng, 'OWN');
      BEGIN
        DECLARE EXIT HANDLER FOR SQLEXCEPTION
        BEGIN
          ROLLBACK;
          RESIGNAL;
        END;
        SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
        START TRANSACTION;
        SELECT ilosc INTO v_q FROM @AUTH@.zmpo_e WHERE GUID = p_guid FOR UPDATE;
        SET v_c = TRUNCATE(v_q / v_n, 4);
        WHILE v_i < v_n DO
          CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.zmpo_e (',
                                 _ng_e_cols('zmpo_e', 'zmpo_e', 'list', 'idn,GUID,ilosc,ilosc_pierwotna,ng_e_dirty'),
                                 ', idn, GUID, ilosc, ilosc_pierwotna, ng_e_dirty) SELECT ',
                                 _ng_e_cols('zmpo_e', 'zmpo_e', 'src', 'idn,GUID,ilosc,ilosc_pierwotna,ng_e_dirty'),
                                 ', 0, CONCAT(''{'', UPPER(UUID()), ''}''), ', v_c, ', ', v_c, ', 1',
                                 ' FROM @AUTH@.zmpo_e s WHERE s.GUID = ?g'), p_guid, 0);
          SET v_i = v_i + 1;
        END WHILE;
        UPDATE @AUTH@.zmpo_e SET ilosc = v_q - v_c * (v_n - 1), ilosc_pierwotna = v_q - v_c * (v_n - 1)
         WHERE GUID = p_guid;
        CALL _zmng_e_recalc(v_ng);
        COMMIT;
      END;
      SELECT p_guid AS GUID;
      LEAVE body;
    END;
  END IF;
  IF IFNULL(p_action, '') <> 'IdnTowr.E' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zmpo_E_Let_Insert: nieznana akcja.';
  END IF;
  CALL _ng_e_own(p_ng, 'OWN');
  -- Read committed when the call is its own transaction: the statement
  -- below then takes no gap locks in the copy's tables, which other
  -- stations' new positions beside this copy's would wait for crosswise.
  IF NOT @@in_transaction THEN
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  END IF;
  IF IFNULL(p_ilosc, '') REGEXP '^-?[0-9]{1,12}([.][0-9]{1,4})?$' THEN
    SET v_ilosc = CAST(p_ilosc AS DECIMAL(19,4));
  END IF;
  INSERT INTO @AUTH@.zmpo_e (GUID, idn, idnng, wersja, rodzaj, rodzaj_typ, Tymczasowa, idnmagazyn, magazynwys,
                             terminrealizacji, kontrGUID, idn_kontrah, kurs, lp, ilosc, ilosc_pierwotna, MagTyp,
                             permanentne, idnvat, kat0, kat1, kat2, kat3, kat4)
    SELECT v_guid, 0, h.GUID, h.wersja, h.rodzaj, h.rodzaj_typ, h.Tymczasowa, h.idnmagazyn, h.magazynwys,
           h.terminrealizacji, h.kontrGUID, h.idn_kontrah, h.kurs,
           1 + IFNULL((SELECT MAX(lp) FROM @AUTH@.zmpo_e WHERE idnng = h.GUID), 0), v_ilosc, v_ilosc,
           CASE WHEN h.rodzaj IN (27, 52, 73, 91) THEN 2 WHEN h.rodzaj IN (28, 74) THEN 0 ELSE 3 END,
           h.zamwpermn, 15, h.KatCol0, h.KatCol1, h.KatCol2, h.KatCol3, h.KatCol4
      FROM @AUTH@.zmng_e h WHERE h.GUID = p_ng;
  SET p_guid = v_guid;
  SELECT v_guid AS GUID;
END
