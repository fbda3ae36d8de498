CREATE OR REPLACE PROCEDURE zelto_oppo_mag_tool(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                                IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'UPDATE_OPNG_REC': after a document (opng, GUID p_guid) was saved, its
  -- stored header and positions are brought in step:
  --   * every position of the header (oppo.GUIDNg) takes the header's idn
  --     (idnoper) and, where it belongs to no invoice yet, as its financial
  --     document (idnOperfin: what a correction reads), kind and kind type, the three dates, the counterparty,
  --     the temporary and deleted marks, the header's warehouses where
  --     the position names none, and each of the header's categories
  --     (KatCol0..4) that is not -1;
  --   * the stock movements are valued (_oppo_wycena): the positions'
  --     cenamag and wartmag and the stock rows' values;
  --   * the header's ilepoz is the count of its positions and ilepozzreal
  --     is never above it; with positions, wartmag, waga and objetosc are
  --     the sums of the positions' own (a header without positions keeps
  --     what it holds).
  -- With p3 'OPNG.after.apply' the header's after-apply of a document
  -- (zelto_ng_tools 'OPNG.after.apply') is done by the same call: the
  -- payer (a header without one is paid by its counterparty) and the
  -- payer's NIP from the payer's card go into the header in its one write
  -- of the positions' sums, and the positions have taken the header's
  -- counterparty in their update already; the card is read without a lock,
  -- as the after-apply reads it.
  -- With p4 'Update.oper' the header's VAT count (erp_vat_tools
  -- 'Update.oper', which the save ran before the step) is done by the same
  -- call, in the header's one write ('Update.oper.saved'): the step changes
  -- none of what the count reads (the positions' rates, amounts and
  -- deletion marks, the header's counting columns) where every position's
  -- deletion mark is the header's already; where one differs, the count
  -- runs first, as before the step, and the step writes its sums itself.
  -- With p5 'jpkgtu' ('jpkgtu.replace': the positions' codes replace the
  -- header's) the header's GTU codes from its positions' goods
  -- (_opng_gtu_codes) go into that write too: the step changes neither the
  -- positions' goods nor the goods' codes.
  -- A missing or empty GUID changes nothing. It runs in the caller's
  -- transaction (in a savepoint of it, or in a transaction of its own when
  -- there is none), whole or absent: an error or a kill takes its work back
  -- and is passed on.
  -- The positions' update is one statement whose rows' triggers leave the
  -- guard and the movement rows to it (the deferral of oppo_bulk_seq, odd
  -- only around that statement, even again on every exit): the guard is
  -- asked once about each header the triggers would have asked about,
  -- before the update, and the movement rows of the positions whose
  -- warehouses or temporary mark change are made anew after it, in the
  -- positions' order. The key the update writes is its own header's (read
  -- by this GUID), which the guard leaves free; the goods, quantities and
  -- documents it leaves as they are, so the kept volumes do not move. The
  -- header and the positions are read with locks, as the update reads
  -- them, so a position another station adds meanwhile is waited for and
  -- counted. The tables are read and written through their guarded names,
  -- so a station's temporary table of the same name never stands in.
BEGIN
  DECLARE v_idn INT DEFAULT NULL;
  DECLARE v_deleted, v_tymczasowa, v_zmag, v_domag, v_rodzaj INT;
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_stage INT DEFAULT 0;
  DECLARE v_len BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  DECLARE v_n BIGINT DEFAULT 0;
  DECLARE v_old INT;
  DECLARE v_guarded INT DEFAULT 0;
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_ids LONGTEXT CHARACTER SET utf8mb4 DEFAULT NULL;
  DECLARE v_payer INT DEFAULT 0;
  DECLARE v_vat INT DEFAULT p4 = 'Update.oper';
  DECLARE v_gtu TEXT CHARACTER SET cp1250 COLLATE cp1250_polish_ci DEFAULT NULL;
  DECLARE v_payer_guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci DEFAULT NULL;
  DECLARE v_payer_nip VARCHAR(20) CHARACTER SET cp1250 COLLATE cp1250_polish_ci DEFAULT NULL;
  -- The old keys of the positions the guard is asked about: a changed
  -- deletion mark, or another header's key left.
  DECLARE c_old CURSOR FOR
    SELECT DISTINCT IFNULL(P.idnoper, 0) FROM @AUTH@.oppo_core P
     WHERE P.GUIDNg = p_guid
       AND (NOT (P.deleted <=> v_deleted) OR (IFNULL(P.idnoper, 0) <> 0 AND NOT (P.idnoper <=> v_idn)))
       FOR UPDATE;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    BEGIN
      -- Each step is repeated until no kill cut it: a kill of one of these
      -- statements skips only that statement.
      DECLARE v_cut INT DEFAULT 0;
      DECLARE CONTINUE HANDLER FOR 1317 SET v_cut = 1;
      deferral: LOOP
        IF IFNULL(LASTVAL(@AUTH@.oppo_bulk_seq) % 2, 0) = 0 THEN
          LEAVE deferral;
        END IF;
        DO NEXTVAL(@AUTH@.oppo_bulk_seq);
      END LOOP;
      back: LOOP
        SET v_cut = 0;
        IF v_own AND v_stage > 0 THEN
          ROLLBACK;
        ELSEIF v_stage > 0 THEN
          ROLLBACK TO SAVEPOINT zelto_oppo_mag;
        END IF;
        IF v_cut = 0 THEN
          LEAVE back;
        END IF;
      END LOOP;
      SET SESSION group_concat_max_len = v_len;
    END;
    RESIGNAL;
  END;
  IF p_action IS NULL OR p_action <> 'UPDATE_OPNG_REC' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_oppo_mag_tool: nieznana operacja.';
  END IF;
  IF p_guid IS NOT NULL AND p_guid <> '' THEN
    IF v_own THEN
      START TRANSACTION;
    ELSE
      SAVEPOINT zelto_oppo_mag;
    END IF;
    SET v_stage = 1;
    SELECT idn, deleted, tymczasowa, zmagazynu, domagazynu, rodzaj
      INTO v_idn, v_deleted, v_tymczasowa, v_zmag, v_domag, v_rodzaj
      FROM @AUTH@.opng_core WHERE GUID = p_guid ORDER BY idn LIMIT 1 LOCK IN SHARE MODE;
  END IF;
  IF v_idn IS NOT NULL THEN
    IF v_vat AND EXISTS (SELECT 1 FROM @AUTH@.oppo_core P WHERE P.GUIDNg = p_guid AND NOT (P.deleted <=> v_deleted)) THEN
      CALL erp_vat_tools('Update.oper', p_guid, '', '', '', '');
      SET v_vat = 0;
    END IF;
    OPEN c_old;
    guard: LOOP
      SET v_done = 0;
      FETCH c_old INTO v_old;
      IF v_done THEN
        LEAVE guard;
      END IF;
      IF v_old > 0 THEN
        -- Read with a lock, as a trigger's read of it would be.
        SELECT COUNT(*) INTO v_n FROM @AUTH@.opng_core WHERE idn = v_old LOCK IN SHARE MODE;
      END IF;
      CALL _oppo_guard(v_old, p_guid);
      SET v_guarded = 1;
    END LOOP;
    CLOSE c_old;
    IF v_guarded THEN
      CALL _oppo_guard(v_idn, p_guid);
    END IF;
    -- The positions whose movement rows change (a JSON list of their keys):
    -- a change of kind changes what a position moves (_oppo_ilosc_ruchu).
    SET SESSION group_concat_max_len = 1073741824;
    SELECT JSON_ARRAYAGG(P.idn) INTO v_ids FROM @AUTH@.oppo_core P
     WHERE P.GUIDNg = p_guid
       AND NOT (P.tymczasowa <=> v_tymczasowa AND (P.zmagazynu <> 0 OR P.zmagazynu <=> v_zmag)
                AND (P.domagazynu <> 0 OR P.domagazynu <=> v_domag) AND P.rodzaj <=> v_rodzaj)
       FOR UPDATE;
    SET SESSION group_concat_max_len = v_len;

    REPEAT
      SET v_n = NEXTVAL(@AUTH@.oppo_bulk_seq);
    UNTIL v_n % 2 = 1 END REPEAT;
    UPDATE @AUTH@.oppo P JOIN @AUTH@.opng N ON N.idn = v_idn
       SET P.idnoper = N.idn, P.idnOperfin = IF(P.idnOperfin = 0, N.idn, P.idnOperfin), P.rodzaj = N.rodzaj, P.rodzaj_typ = N.rodzaj_typ,
           P.datawystaw = N.datawystaw, P.datasprzed = N.datasprzed, P.datawplywu = N.datawplywu,
           P.kontrGUID = N.kontrGUID, P.tymczasowa = N.tymczasowa, P.deleted = N.deleted,
           P.zmagazynu = IF(P.zmagazynu = 0, N.zmagazynu, P.zmagazynu),
           P.domagazynu = IF(P.domagazynu = 0, N.domagazynu, P.domagazynu),
           P.kat0 = IF(N.KatCol0 = -1, P.kat0, N.KatCol0), P.kat1 = IF(N.KatCol1 = -1, P.kat1, N.KatCol1),
           P.kat2 = IF(N.KatCol2 = -1, P.kat2, N.KatCol2), P.kat3 = IF(N.KatCol3 = -1, P.kat3, N.KatCol3),
           P.kat4 = IF(N.KatCol4 = -1, P.kat4, N.KatCol4)
     WHERE P.GUIDNg = p_guid;
    REPEAT
      SET v_n = NEXTVAL(@AUTH@.oppo_bulk_seq);
    UNTIL v_n % 2 = 0 END REPEAT;

    -- The movement rows of the changed positions, as oppo_mag_au makes
    -- each: the rows of their keys go, a receipt and an issue row come for
    -- each position in its order.
    CALL _oppo_mag_remake(v_ids);

    CALL _oppo_wycena(p_guid);
    IF p5 IN ('jpkgtu', 'jpkgtu.replace') THEN
      SET v_gtu = _opng_gtu_codes(p_guid, v_idn, p5 = 'jpkgtu.replace');
    END IF;
    IF v_vat THEN
      CALL erp_vat_tools('Update.oper.saved', p_guid, '', p3, v_idn, v_gtu);
    ELSE
      IF p3 = 'OPNG.after.apply' THEN
        SELECT N.kontrGUID <> '', IF(N.platnikGUID = '', N.kontrGUID, N.platnikGUID),
               (SELECT K.nip FROM @AUTH@.kontrah K WHERE K.GUID = IF(N.platnikGUID = '', N.kontrGUID, N.platnikGUID))
          INTO v_payer, v_payer_guid, v_payer_nip
          FROM @AUTH@.opng N WHERE N.idn = v_idn;
      END IF;
      UPDATE @AUTH@.opng N
        LEFT JOIN (SELECT COUNT(*) AS n, SUM(wartmag) AS wartmag, SUM(waga) AS waga, SUM(objetosc) AS objetosc
                     FROM @AUTH@.oppo WHERE GUIDNg = p_guid) S ON 1 = 1
         SET N.ilepoz = IFNULL(S.n, 0),
             N.ilepozzreal = LEAST(N.ilepozzreal, IFNULL(S.n, 0)),
             N.wartmag = IF(IFNULL(S.n, 0) > 0, S.wartmag, N.wartmag),
             N.waga = IF(IFNULL(S.n, 0) > 0, S.waga, N.waga),
             N.objetosc = IF(IFNULL(S.n, 0) > 0, S.objetosc, N.objetosc),
             N.platnikGUID = IF(v_payer, v_payer_guid, N.platnikGUID),
             N.platniknip = IF(v_payer, IFNULL(v_payer_nip, N.platniknip), N.platniknip),
             N.jpkgtu = IFNULL(v_gtu, N.jpkgtu)
       WHERE N.idn = v_idn;
    END IF;
  END IF;
  IF v_stage > 0 THEN
    IF v_own THEN
      COMMIT;
    ELSE
      RELEASE SAVEPOINT zelto_oppo_mag;
    END IF;
  END IF;
END
