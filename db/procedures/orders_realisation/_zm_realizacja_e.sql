CREATE OR REPLACE PROCEDURE _zm_realizacja_e(IN p_guid VARCHAR(38), IN p_order VARCHAR(38), IN p_mode VARCHAR(255),
                                             IN p_date VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The new document's copy p_guid of this session becomes the realisation
  -- of the order p_order: a customer's order (27, 52) a goods issue note
  -- WZ from the order's warehouse, a supplier's order (28, 74) a receipt PZ
  -- into it, an internal order (91) a transfer MM from its warehouse to its
  -- shipping one; the order's counterparty with its card; one position per
  -- line not yet realised with what is left of it (oppo_E_Let_Insert
  -- 'From.zmng.NEW'). The price-copy mode p_mode: 0 the line's price and
  -- discount in the order's currency at the order's rate, 1 the same at
  -- the copy's rate, 2 the copy's own price road. p_date the issue date
  -- ('yyyy-mm-dd', empty: the copy's): the due date follows it by the
  -- payment method's days (_zm_realizacja_daty). Only an order the session's person sees (one that
  -- names a user group only for its members), neither a draft nor realised, cancelled or closed (status 2, 4,
  -- 8), with a line to realise. Whole or nothing: one transaction (the
  -- caller's when it has one); a refusal leaves the copy as it was.
  -- Internal: called by Opng_E_init_set_from_another_doc.
BEGIN
  DECLARE v_found, v_rodzaj, v_status, v_tymcz, v_mag, v_magwys, v_kind INT DEFAULT 0;
  DECLARE v_kontr, v_ugrp VARCHAR(38) DEFAULT '';
  DECLARE v_waluta INT DEFAULT 0;
  DECLARE v_kurs DECIMAL(19,6) DEFAULT 0;
  DECLARE v_line VARCHAR(38) DEFAULT NULL;
  DECLARE v_pos VARCHAR(38) DEFAULT NULL;
  DECLARE v_own TINYINT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_own THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF IFNULL(p_mode, '') NOT IN ('', '0', '1', '2') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny sposób przepisywania cen z zamówienia.';
  END IF;
  CALL _ng_e_own(p_guid, '');
  CALL _ng_e_tx_begin(v_own);
  SELECT 1, n.rodzaj, n.status, n.Tymczasowa, n.kontrGUID, n.idnmagazyn, n.magazynwys, n.ugrpGUID, n.waluta, n.kurs
    INTO v_found, v_rodzaj, v_status, v_tymcz, v_kontr, v_mag, v_magwys, v_ugrp, v_waluta, v_kurs
    FROM @AUTH@.zmng n WHERE n.GUID = IFNULL(p_order, '') LIMIT 1 FOR UPDATE;
  IF v_found = 0 OR (v_ugrp <> '' AND _opng_rejestr_widzi(_sys_session_person(), v_ugrp) <> 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
  END IF;
  IF v_rodzaj NOT IN (27, 52, 28, 74, 91) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tego rodzaju zamówienia nie realizuje się dokumentem handlowym.';
  END IF;
  IF v_tymcz <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie tymczasowe nie może być realizowane.';
  END IF;
  IF v_status IN (2, 4, 8) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie posiada status uniemożliwiający realizację.';
  END IF;
  SET v_kind = CASE WHEN v_rodzaj IN (27, 52) THEN 10 WHEN v_rodzaj IN (28, 74) THEN 12 ELSE 9 END;
  IF v_kind = 9 AND (v_mag <= 0 OR v_magwys <= 0 OR v_mag = v_magwys) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Zamówienie wewnętrzne musi mieć różne magazyny: realizujący i wysyłkowy.';
  END IF;
  IF v_kind <> 9 AND v_kontr = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie nie ma kontrahenta: nie można go zrealizować.';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument ma już pozycje: zamówienie realizuje się w nowym dokumencie.';
  END IF;
  -- The header: the kind, the order's warehouse on the document's side and
  -- the counterparty with its card (also the new-document record's, so the
  -- wizard keeps them).
  UPDATE @AUTH@.opng_e SET rodzaj = v_kind WHERE GUID = p_guid;
  UPDATE @AUTH@.ng_e_rec SET rodzaj = v_kind WHERE GUID = p_guid;
  IF v_kind = 12 THEN
    UPDATE @AUTH@.opng_e SET domagazynu = IF(v_mag > 0, v_mag, domagazynu) WHERE GUID = p_guid;
  ELSE
    UPDATE @AUTH@.opng_e SET zmagazynu = IF(v_mag > 0, v_mag, zmagazynu),
                             domagazynu = IF(v_kind = 9, v_magwys, domagazynu)
     WHERE GUID = p_guid;
  END IF;
  IF v_kontr <> '' THEN
    UPDATE @AUTH@.opng_e h JOIN @AUTH@.kontrah k ON k.GUID = v_kontr
       SET h.kontrGUID = k.GUID, h.kontrsymbol = LEFT(k.symbol, 50), h.KontrNazwa = LEFT(k.nazwa, 250),
           h.Kontrnip = LEFT(k.nip, 20), h.platnikGUID = IF(k.PlatnikGUID = '', k.GUID, k.PlatnikGUID),
           h.KontrAdres = LEFT(CONCAT_WS(', ', NULLIF(TRIM(k.ulica), ''),
                                         NULLIF(TRIM(CONCAT(TRIM(k.zipcode), ' ', TRIM(k.NazwaMiasta))), '')), 250)
     WHERE h.GUID = p_guid;
    UPDATE @AUTH@.ng_e_rec SET i_kontrGUID = v_kontr WHERE GUID = p_guid;
  END IF;
  -- An order in a foreign currency gives the document its currency (and
  -- in mode 0 its rate) before the positions take the header's.
  IF v_waluta > 0 THEN
    UPDATE @AUTH@.opng_e h LEFT JOIN @AUTH@.waluty w ON w.IDN = v_waluta
       SET h.waluta = v_waluta, h.WalutaSymbol = IFNULL(LEFT(w.Symbol, 5), ''), h.waluta_rozliczen = v_waluta,
           h.kurs = IF(IFNULL(p_mode, '') IN ('', '0') AND v_kurs > 0, v_kurs, h.kurs)
     WHERE h.GUID = p_guid;
  END IF;
  -- The lines in their order, each once; a line the document's kind cannot
  -- realise refuses the whole.
  each_line: LOOP
    SET v_line = NULL;
    SELECT z.GUID INTO v_line FROM @AUTH@.zmpo z
     WHERE z.idnng = p_order AND ABS(z.zrealizowano) < ABS(z.ilosc)
       AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.IdnOper_e = p_guid AND e.GUIDzm = z.GUID)
     ORDER BY z.lp, z.idn LIMIT 1;
    IF v_line IS NULL THEN
      LEAVE each_line;
    END IF;
    SET v_pos = NULL;
    CALL oppo_E_Let_Insert('From.zmng.NEW', v_pos, p_guid, '', '0', '0', p_order,
                           IF(IFNULL(p_mode, '') = '', '0', p_mode), v_line,
                           IF(IFNULL(p_mode, '') = '2', '', 'BEZ.CEN'));
    IF IFNULL(p_mode, '') <> '2' THEN
      UPDATE @AUTH@.oppo_e e JOIN @AUTH@.zmpo z ON z.GUID = v_line
         SET e.cenanet = z.cenanet, e.rabat = z.rabat
       WHERE e.GUID = v_pos;
      CALL _po_e_recalc(p_guid, v_pos);
    END IF;
  END LOOP;
  CALL _ng_e_totals(p_guid, 0);
  CALL _zm_realizacja_daty(p_guid, p_date);
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie nie ma pozycji do realizacji.';
  END IF;
  IF v_own THEN
    COMMIT;
  END IF;
END
