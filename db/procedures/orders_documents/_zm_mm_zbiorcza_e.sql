CREATE OR REPLACE PROCEDURE _zm_mm_zbiorcza_e(IN p_guid VARCHAR(38), IN p_day VARCHAR(20), IN p_kind VARCHAR(10),
                                              IN p_from VARCHAR(10), IN p_to VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The new document's copy p_guid of this session becomes the collective
  -- document of the day p_day ('yyyy-mm-dd') for the dispatch warehouse
  -- p_to: the customers' and export orders (27, 52) to be completed that
  -- day and shipped from p_to, one position per goods with their lines'
  -- sums. p_kind '9' the transfer MM from p_from to p_to of the ordered
  -- quantities; '12' the receipt PZ into p_to of the returns still unpaid
  -- (Zwrot less zwrot_platny) of the lines realised whole. The packed
  -- quantity of a position is the sum of its lines' first quantities. No
  -- counterparty, the home currency. Only the orders the session's person
  -- sees (those naming a user group only for its members), neither drafts
  -- nor cancelled. Whole or nothing: one transaction (the caller's when it
  -- has one); a refusal leaves the copy as it was.
  -- Internal: called by Opng_E_init_set_from_another_doc.
BEGIN
  DECLARE v_kind, v_from, v_to INT DEFAULT 0;
  DECLARE v_day DATE DEFAULT NULL;
  DECLARE v_person VARCHAR(38) DEFAULT '';
  DECLARE v_own TINYINT DEFAULT 0;
  DECLARE v_done TINYINT DEFAULT 0;
  DECLARE v_towr VARCHAR(38);
  DECLARE v_q, v_packed DECIMAL(19,4);
  DECLARE v_pos VARCHAR(38) DEFAULT NULL;
  DECLARE v_n INT DEFAULT 0;
  DECLARE c_sums CURSOR FOR
    SELECT O.idntowr, SUM(IF(v_kind = 12, O.zwrot - O.zwrot_platny, O.ilosc)), SUM(IFNULL(O.ilosc_pierwotna, 0))
      FROM @AUTH@.zmpo O JOIN @AUTH@.zmng N ON N.GUID = O.idnng
      LEFT JOIN @AUTH@.TowrNg T ON T.GUID = O.idntowr
     WHERE N.terminrealizacji = v_day AND N.magazynwys = v_to AND O.rodzaj IN (27, 52) AND N.rodzaj IN (27, 52)
       AND N.Tymczasowa = 0 AND N.status <> 4 AND IFNULL(O.idntowr, '') <> '' AND T.GUID IS NOT NULL
       AND (IFNULL(N.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, N.ugrpGUID) = 1)
       AND (v_kind <> 12 OR (O.zwrot - O.zwrot_platny > 0 AND O.zrealizowano = O.ilosc))
     GROUP BY O.idntowr
    HAVING SUM(IF(v_kind = 12, O.zwrot - O.zwrot_platny, O.ilosc)) <> 0
     ORDER BY MIN(T.symbol), O.idntowr;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_own THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF IFNULL(p_kind, '') NOT IN ('9', '12') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument zbiorczy z zamówień jest przesunięciem MM albo przyjęciem PZ zwrotów.';
  END IF;
  IF IFNULL(p_from, '') NOT REGEXP '^[0-9]{1,9}$' OR IFNULL(p_to, '') NOT REGEXP '^[0-9]{1,9}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny magazyn dokumentu zbiorczego.';
  END IF;
  SET v_kind = CAST(p_kind AS SIGNED), v_from = CAST(p_from AS SIGNED), v_to = CAST(p_to AS SIGNED);
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny m WHERE m.IdnMagazynu = v_to)
     OR (v_kind = 9 AND (v_from = v_to OR NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny m WHERE m.IdnMagazynu = v_from))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny magazyn dokumentu zbiorczego.';
  END IF;
  IF IFNULL(p_day, '') NOT REGEXP '^(199[0-9]|2[0-9]{3})-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$'
     OR CAST(SUBSTRING(p_day, 9, 2) AS UNSIGNED) > DAY(LAST_DAY(CONCAT(LEFT(p_day, 8), '01'))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny dzień realizacji zamówień.';
  END IF;
  SET v_day = CAST(p_day AS DATE);
  SET v_person = _sys_session_person();
  CALL _ng_e_own(p_guid, '');
  CALL _ng_e_tx_begin(v_own);
  IF EXISTS (SELECT 1 FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument ma już pozycje: zamówienie realizuje się w nowym dokumencie.';
  END IF;
  UPDATE @AUTH@.opng_e SET rodzaj = v_kind WHERE GUID = p_guid;
  UPDATE @AUTH@.ng_e_rec SET rodzaj = v_kind WHERE GUID = p_guid;
  UPDATE @AUTH@.opng_e
     SET zmagazynu = IF(v_kind = 9, v_from, 0), domagazynu = v_to, kontrGUID = '', kontrsymbol = '', KontrNazwa = '',
         waluta = 0, waluta_rozliczen = 0, kurs = 1
   WHERE GUID = p_guid;
  OPEN c_sums;
  each_goods: LOOP
    SET v_done = 0;
    FETCH c_sums INTO v_towr, v_q, v_packed;
    IF v_done THEN
      LEAVE each_goods;
    END IF;
    SET v_pos = NULL;
    CALL oppo_E_Let_Insert('IdnTowr.E', v_pos, p_guid, v_towr, CAST(v_q AS CHAR), '0', '', '', '', '');
    UPDATE @AUTH@.oppo_e SET spakowano = v_packed WHERE GUID = v_pos;
    SET v_n = v_n + 1;
  END LOOP;
  CLOSE c_sums;
  IF v_n = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zamówień na ten dzień do dokumentu zbiorczego.';
  END IF;
  CALL _ng_e_totals(p_guid, 0);
  IF v_own THEN
    COMMIT;
  END IF;
END
