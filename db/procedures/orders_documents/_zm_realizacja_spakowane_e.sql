CREATE OR REPLACE PROCEDURE _zm_realizacja_spakowane_e(IN p_guid VARCHAR(38), IN p_order VARCHAR(38),
                                                       IN p_target VARCHAR(10), IN p_mode VARCHAR(255),
                                                       IN p_date VARCHAR(20), IN p_carry VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The new document's copy p_guid of this session made from the reviewed
  -- pack list of the customer's order p_order (27, 52) realised through a
  -- warehouse transfer. The list is the session's temporary table
  -- t_zm_realizacja_mm (GUID: the order line, ilosc_zmpo: the quantity
  -- packed, idntowr: the line's goods or one of its substitutes,
  -- ZamiennikUwagii: the review's note); rows packed at 0 are left out.
  --   p_target 'MM': the transfer MM (kind 9) from the order's warehouse to
  --     its dispatch warehouse, one position per row with the packed goods
  --     and quantity; it moves the goods and realises no line;
  --   p_target 'DOK': the goods issue note WZ (kind 10) to the order's
  --     counterparty from the dispatch warehouse, one position per row
  --     realising its line by the packed quantity, priced as the line (the
  --     price-copy mode p_mode: 0 and 1 the line's price and discount, 2
  --     the copy's price road).
  -- p_date the issue date ('yyyy-mm-dd', empty: the copy's), the due date
  -- by the payment method's days (_zm_realizacja_daty); p_carry '1' adds
  -- "Zamienniki: " and the rows' notes, one a line, to the copy's remarks.
  -- Each row is judged again: a line of this order with goods to issue,
  -- not more than is left of it, the goods its own or a substitute of
  -- them. Only an order the session's person sees, neither a draft nor
  -- realised, cancelled or closed, nor held in another station's edit
  -- copy. Whole or nothing: one transaction (the caller's when it has
  -- one); a refusal leaves the copy as it was.
  -- Internal: called by Opng_E_init_set_from_another_doc.
BEGIN
  DECLARE v_found, v_rodzaj, v_status, v_tymcz, v_mag, v_magwys, v_kind INT DEFAULT 0;
  DECLARE v_kontr, v_ugrp VARCHAR(38) DEFAULT '';
  DECLARE v_rows, v_distinct INT DEFAULT 0;
  DECLARE v_line, v_towr, v_own_towr VARCHAR(38) DEFAULT NULL;
  DECLARE v_q, v_left DECIMAL(19,6) DEFAULT 0;
  DECLARE v_note VARCHAR(255) DEFAULT '';
  DECLARE v_notes TEXT DEFAULT '';
  DECLARE v_pos VARCHAR(38) DEFAULT NULL;
  DECLARE v_ok, v_lp INT DEFAULT 0;
  DECLARE v_own TINYINT DEFAULT 0;
  DECLARE v_done TINYINT DEFAULT 0;
  DECLARE c_rows CURSOR FOR
    SELECT t.GUID, CAST(IFNULL(t.ilosc_zmpo, 0) AS DECIMAL(19,6)), IFNULL(t.idntowr, ''), LEFT(IFNULL(t.ZamiennikUwagii, ''), 255)
      FROM t_zm_realizacja_mm t
      LEFT JOIN @AUTH@.zmpo z ON z.GUID = t.GUID
     ORDER BY z.lp, z.idn, t.GUID;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_own THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF IFNULL(p_target, '') NOT IN ('MM', 'DOK') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany dokument realizacji zamówienia przez MM.';
  END IF;
  IF IFNULL(p_mode, '') NOT IN ('', '0', '1', '2') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny sposób przepisywania cen z zamówienia.';
  END IF;
  CALL _ng_e_own(p_guid, '');
  CALL _ng_e_tx_begin(v_own);
  SELECT 1, n.rodzaj, n.status, n.Tymczasowa, n.kontrGUID, n.idnmagazyn, n.magazynwys, n.ugrpGUID
    INTO v_found, v_rodzaj, v_status, v_tymcz, v_kontr, v_mag, v_magwys, v_ugrp
    FROM @AUTH@.zmng n WHERE n.GUID = IFNULL(p_order, '') LIMIT 1 FOR UPDATE;
  IF v_found = 0 OR (v_ugrp <> '' AND _opng_rejestr_widzi(_sys_session_person(), v_ugrp) <> 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
  END IF;
  IF v_rodzaj NOT IN (27, 52) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Przez przesunięcie MM realizuje się tylko zamówienia od odbiorców.';
  END IF;
  IF v_tymcz <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie można realizować zamówienia tymczasowego!';
  END IF;
  IF v_status IN (2, 4, 8) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie posiada status uniemożliwiający realizację.';
  END IF;
  IF v_mag <= 0 OR v_magwys <= 0 OR v_mag = v_magwys THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Magazyn wysyłkowy nie jest określony lub jest magazynem zamówienia,\rdokument przesunięcia międzymagazynowego MM nie będzie wystawiony.\rOperacja będzie przerwana!';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.zmng_e e WHERE e.GUID = p_order) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie to jest realizowane przez innego użytkownika.';
  END IF;
  IF p_target = 'DOK' AND v_kontr = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie nie ma kontrahenta: nie można go zrealizować.';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument ma już pozycje: zamówienie realizuje się w nowym dokumencie.';
  END IF;
  SELECT COUNT(*), COUNT(DISTINCT GUID) INTO v_rows, v_distinct FROM t_zm_realizacja_mm;
  IF v_rows <> v_distinct THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pozycja zamówienia występuje na liście pakowania więcej niż raz.';
  END IF;

  -- The header: the transfer between the order's two warehouses, or the
  -- issue note from the dispatch warehouse to the order's counterparty.
  SET v_kind = IF(p_target = 'MM', 9, 10);
  UPDATE @AUTH@.opng_e SET rodzaj = v_kind WHERE GUID = p_guid;
  UPDATE @AUTH@.ng_e_rec SET rodzaj = v_kind WHERE GUID = p_guid;
  IF p_target = 'MM' THEN
    UPDATE @AUTH@.opng_e SET zmagazynu = v_mag, domagazynu = v_magwys, kontrGUID = '', kontrsymbol = '', KontrNazwa = ''
     WHERE GUID = p_guid;
  ELSE
    UPDATE @AUTH@.opng_e h JOIN @AUTH@.kontrah k ON k.GUID = v_kontr
       SET h.zmagazynu = v_magwys, h.kontrGUID = k.GUID, h.kontrsymbol = LEFT(k.symbol, 50), h.KontrNazwa = LEFT(k.nazwa, 250),
           h.Kontrnip = LEFT(k.nip, 20), h.platnikGUID = IF(k.PlatnikGUID = '', k.GUID, k.PlatnikGUID),
           h.KontrAdres = LEFT(CONCAT_WS(', ', NULLIF(TRIM(k.ulica), ''),
                                         NULLIF(TRIM(CONCAT(TRIM(k.zipcode), ' ', TRIM(k.NazwaMiasta))), '')), 250)
     WHERE h.GUID = p_guid;
    UPDATE @AUTH@.ng_e_rec SET i_kontrGUID = v_kontr WHERE GUID = p_guid;
  END IF;
  CALL _zm_realizacja_daty(p_guid, p_date);

  OPEN c_rows;
  each_row: LOOP
    SET v_done = 0;
    FETCH c_rows INTO v_line, v_q, v_towr, v_note;
    IF v_done THEN
      LEAVE each_row;
    END IF;
    IF v_q <= 0.000001 AND v_q >= -0.000001 THEN
      ITERATE each_row;
    END IF;
    SET v_found = 0, v_own_towr = NULL, v_left = 0;
    SELECT 1, z.idntowr, ABS(z.ilosc) - ABS(z.zrealizowano) INTO v_found, v_own_towr, v_left
      FROM @AUTH@.zmpo z
     WHERE z.GUID = IFNULL(v_line, '') AND z.idnng = p_order AND z.MagTyp = 2 AND IFNULL(z.idntowr, '') <> ''
     LIMIT 1;
    IF v_found = 0 OR v_left <= 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Lista pakowania zawiera pozycję, której to zamówienie nie ma do realizacji.';
    END IF;
    IF v_q < 0 OR v_q > v_left + 0.000001 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ilość spakowana jest większa od ilości przeznaczonej do realizacji.';
    END IF;
    IF v_towr = '' THEN
      SET v_towr = v_own_towr;
    END IF;
    IF v_towr <> v_own_towr AND NOT EXISTS (
         SELECT 1 FROM @AUTH@.zamienniki s
          WHERE (s.idntowr = v_own_towr AND s.idntowr2 = v_towr)
             OR (s.idntowr2 = v_own_towr AND s.idntowr = v_towr AND s.typ = 'ZAMIENNIK')) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Towar na liście pakowania nie jest zamiennikiem towaru zamówienia.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.TowrNg t WHERE t.GUID = v_towr) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Towar na liście pakowania nie jest zamiennikiem towaru zamówienia.';
    END IF;
    SET v_pos = NULL;
    IF p_target = 'MM' THEN
      CALL oppo_E_Let_Insert('IdnTowr.E', v_pos, p_guid, v_towr, CAST(ROUND(v_q, 4) AS CHAR), '0', '', '', '', '');
    ELSE
      CALL oppo_E_Let_Insert('From.zmng.NEW', v_pos, p_guid, '', '0', '0', p_order,
                             IF(IFNULL(p_mode, '') = '', '0', p_mode), v_line,
                           IF(IFNULL(p_mode, '') = '2', '', 'BEZ.CEN'));
      UPDATE @AUTH@.oppo_e e LEFT JOIN @AUTH@.TowrNg t ON t.GUID = v_towr
         SET e.ilosc = ROUND(v_q, 4), e.IdnTowr = v_towr, e.towrsymb = IFNULL(LEFT(t.symbol, 50), e.towrsymb),
             e.towrnazwa = IFNULL(LEFT(t.nazwa, 250), e.towrnazwa)
       WHERE e.GUID = v_pos;
      IF IFNULL(p_mode, '') <> '2' THEN
        UPDATE @AUTH@.oppo_e e JOIN @AUTH@.zmpo z ON z.GUID = v_line
           SET e.cenanet = z.cenanet, e.rabat = z.rabat
         WHERE e.GUID = v_pos;
      ELSEIF v_towr <> v_own_towr THEN
        CALL _pozycje_cenyrabat_oppo_e('', v_pos, FALSE, TRUE, '', '');
      END IF;
      CALL _po_e_recalc(p_guid, v_pos);
    END IF;
    IF TRIM(v_note) <> '' THEN
      SET v_notes = CONCAT(v_notes, IF(v_notes = '', '', '\r\n'), TRIM(v_note));
    END IF;
    SET v_ok = v_ok + 1;
  END LOOP;
  CLOSE c_rows;
  IF v_ok = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak pozycji do realizacji!';
  END IF;
  CALL _ng_e_totals(p_guid, 0);
  IF IFNULL(p_carry, '') = '1' AND v_notes <> '' THEN
    UPDATE @AUTH@.opng_e
       SET uwagi = CONCAT(IF(IFNULL(uwagi, '') = '', '', CONCAT(uwagi, '\r\n')), 'Zamienniki: \r\n', v_notes)
     WHERE GUID = p_guid;
  END IF;
  IF v_own THEN
    COMMIT;
  END IF;
END
