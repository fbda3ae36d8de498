CREATE OR REPLACE PROCEDURE e_dekl_vatUE_tools(IN p_action VARCHAR(60), IN p_rok VARCHAR(10), IN p_miesiac VARCHAR(10),
                                               IN p_guid VARCHAR(38), INOUT p_content LONGTEXT CHARACTER SET utf8mb4,
                                               IN p_a VARCHAR(40), IN p_b VARCHAR(10), IN p_c VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The VAT-UE (summary of intra-community supplies) of the server:
  --  'vatUE.data.insert' (p_a form code "VAT-UE" or "VAT-UEK", p_b the
  --    settlement kind 1 monthly or 2 quarterly, p_c the declaration a
  --    correction corrects): makes the declaration p_guid for the period
  --    with its positions, summed per partner from the period's sales (C)
  --    and purchases (D) of partners with a foreign EU VAT number (with a
  --    definition in force, zelto_dekl_vatue_def, the documents of its
  --    registers: supplies C, acquisitions D, services E, the triangular
  --    registers' marked), a correction for the corrected one's period;
  --    answers one row with Msg 'OK' or the reason it made nothing;
  --  'vatUE.poz.select': the rows of the declaration p_guid as its editor
  --    shows them (kod_kraju, id_VAT_kontrah, kwota in whole złoty, grupa 1
  --    deliveries, 2 acquisitions, 3 services, trojstronna 2 yes / 1 no);
  --  'vatUE.kor.poz.select': the same rows of a correction, only those that
  --    differ from the corrected declaration, each as it was there (koryg
  --    0) and as it is now (koryg 1);
  --  'vatUE.xml.create' (p_a the e-document idn): the declaration's XML,
  --    stored as its generated version (_e_doc_store_oryg) and returned in
  --    p_content.
  -- Whole or absent (its own transaction, or a savepoint in the caller's).
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_rok INT DEFAULT CAST(p_rok AS SIGNED);
  DECLARE v_mies INT DEFAULT CAST(p_miesiac AS SIGNED);
  DECLARE v_kind INT DEFAULT IFNULL(CAST(NULLIF(p_b, '') AS SIGNED), 1);
  DECLARE v_od DATE;
  DECLARE v_do DATE;
  DECLARE v_def INT DEFAULT 0;
  DECLARE v_code VARCHAR(10) CHARACTER SET utf8mb4;
  DECLARE v_cel INT;
  DECLARE v_us VARCHAR(10) DEFAULT '';
  DECLARE v_xml LONGTEXT CHARACTER SET utf8mb4;
  DECLARE v_src VARCHAR(60);
  DECLARE v_has_def INT DEFAULT 0;
  DECLARE v_wdt1, v_wdt2, v_wdtt, v_wnt1, v_wnt2, v_wntt, v_usl1, v_usl2, v_usl3 INT DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT e_dekl_vatue_sp;
    END IF;
    RESIGNAL;
  END;
  IF _sys_program_account() AND _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;

  IF p_action = 'vatUE.data.insert' THEN
    IF IFNULL(p_guid, '') = '' OR p_a NOT IN ('VAT-UE', 'VAT-UEK') OR v_rok NOT BETWEEN 2000 AND 2100
       OR v_kind NOT IN (0, 1, 2) OR v_mies NOT BETWEEN 1 AND IF(v_kind = 2, 4, 12) THEN
      SELECT 'Niepoprawny okres lub rodzaj deklaracji.' AS Msg;
    ELSEIF p_a = 'VAT-UE' AND EXISTS (SELECT 1 FROM @AUTH@.zelto_dekl_vat_ue
                                       WHERE rok = v_rok AND miesiac = v_mies AND KodFormularza = 'VAT-UE' AND deleted = 0) THEN
      SELECT 'Deklaracja za ten miesiąc już istnieje' AS Msg;
    ELSEIF p_a = 'VAT-UEK' AND NOT EXISTS (SELECT 1 FROM @AUTH@.zelto_dekl_vat_ue WHERE GUID = p_c AND deleted = 0) THEN
      SELECT 'Nie ma deklaracji, którą korekta miałaby korygować.' AS Msg;
    ELSE
      IF v_own THEN START TRANSACTION; ELSE SAVEPOINT e_dekl_vatue_sp; END IF;
      SET v_started = 1;
      IF p_a = 'VAT-UEK' THEN
        SELECT rok, miesiac, RodzajDekl INTO v_rok, v_mies, v_kind FROM @AUTH@.zelto_dekl_vat_ue WHERE GUID = p_c;
      END IF;
      SET v_od = IF(v_kind = 2, MAKEDATE(v_rok, 1) + INTERVAL (3 * v_mies - 3) MONTH, MAKEDATE(v_rok, 1) + INTERVAL (v_mies - 1) MONTH);
      SET v_do = v_od + INTERVAL IF(v_kind = 2, 3, 1) MONTH - INTERVAL 1 DAY;
      SELECT owner_doc_id INTO v_def FROM @AUTH@.e_doc_def
       WHERE doc_type = p_a AND DateFrom <= v_od ORDER BY DateFrom DESC LIMIT 1;
      BEGIN
        DECLARE EXIT HANDLER FOR 1062
          SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Deklaracja za ten miesiąc już istnieje';
      INSERT INTO @AUTH@.zelto_dekl_vat_ue (GUID, rok, miesiac, RodzajDekl, CelZlozenia, KodFormularza, korektaGUID,
                                           LastUpdate, e_Doc_Def_ID, data_wypelnienia)
      VALUES (p_guid, v_rok, v_mies, v_kind, IF(p_a = 'VAT-UEK', 2, 1), p_a, IF(p_a = 'VAT-UEK', p_c, ''), _sys_now(),
              IFNULL(v_def, 0), DATE(_sys_now()));
      END;
      BEGIN
        -- Deliveries (sales at 0 %) and acquisitions (purchases) of the
        -- period with partners whose VAT number starts with another EU
        -- country's code, summed per partner in złoty.
        -- With a definition in force the parts are its registers' documents
        -- (the document's own register, else its kind's) at their net
        -- value, the triangular registers' ones marked so; one naming no
        -- register takes every register, as without a definition.
        SELECT RV_id_WDT_1 <> 0 OR RV_id_WDT_2 <> 0 OR RV_id_WDT_T <> 0 OR RV_id_WNT_1 <> 0 OR RV_id_WNT_2 <> 0
                 OR RV_id_WNT_T <> 0 OR RV_id_USL_UE_1 <> 0 OR RV_id_USL_UE_2 <> 0 OR RV_id_USL_UE_3 <> 0,
               NULLIF(RV_id_WDT_1, 0), NULLIF(RV_id_WDT_2, 0), NULLIF(RV_id_WDT_T, 0), NULLIF(RV_id_WNT_1, 0),
               NULLIF(RV_id_WNT_2, 0), NULLIF(RV_id_WNT_T, 0), NULLIF(RV_id_USL_UE_1, 0), NULLIF(RV_id_USL_UE_2, 0),
               NULLIF(RV_id_USL_UE_3, 0)
          INTO v_has_def, v_wdt1, v_wdt2, v_wdtt, v_wnt1, v_wnt2, v_wntt, v_usl1, v_usl2, v_usl3
          FROM @AUTH@.zelto_dekl_vatue_def WHERE DateFrom <= v_od ORDER BY DateFrom DESC, GUID LIMIT 1;
        INSERT INTO @AUTH@.zelto_dekl_vat_ue_poz (GUID, deklGUID, grupa, kraj, nip, kwota, typ_dostawy)
        SELECT CONCAT('{', UPPER(UUID()), '}'), p_guid, x.grupa, x.kraj, x.nip, ROUND(SUM(x.kwota), 0), x.typ
          FROM (SELECT CASE WHEN v_has_def = 0 THEN IF(o.rodzaj IN (1, 3), 'C', 'D')
                            WHEN o.rv IN (v_wdt1, v_wdt2, v_wdtt) THEN 'C'
                            WHEN o.rv IN (v_wnt1, v_wnt2, v_wntt) THEN 'D'
                            WHEN o.rv IN (v_usl1, v_usl2, v_usl3) THEN 'E' END AS grupa,
                       IF(v_has_def = 1 AND o.rv IN (v_wdtt, v_wntt), 1, 0) AS typ,
                       UPPER(LEFT(o.Kontrnip, 2)) AS kraj,
                       UPPER(REPLACE(REPLACE(SUBSTRING(o.Kontrnip, 3), ' ', ''), '-', '')) AS nip,
                       IF(v_has_def = 0 AND o.rodzaj IN (1, 3), o.tabwartnetto5, o.netto) AS kwota
                  FROM (SELECT g.rodzaj, g.Kontrnip, g.tabwartnetto5, g.netto,
                               IF(g.RV_Id <> 0, g.RV_Id, IFNULL(d.RV_Id, 0)) AS rv
                          FROM @AUTH@.opng g LEFT JOIN @AUTH@.operdoc d ON d.rodzaj = g.rodzaj
                         WHERE g.deleted = 0 AND g.tymczasowa = 0 AND (v_has_def = 1 OR g.rodzaj IN (1, 3, 5, 7))
                           AND IFNULL(g.data_vat, IFNULL(g.datasprzed, g.datawystaw)) BETWEEN v_od AND v_do
                           AND UPPER(LEFT(g.Kontrnip, 2)) IN ('AT', 'BE', 'BG', 'CY', 'CZ', 'DE', 'DK', 'EE', 'EL', 'ES',
                                                              'FI', 'FR', 'HR', 'HU', 'IE', 'IT', 'LT', 'LU', 'LV', 'MT',
                                                              'NL', 'PT', 'RO', 'SE', 'SI', 'SK', 'XI')) o) x
         WHERE x.kwota <> 0 AND x.grupa IS NOT NULL
         GROUP BY x.grupa, x.kraj, x.nip, x.typ;
      END;
      IF v_own THEN COMMIT; END IF;
      SELECT 'OK' AS Msg;
    END IF;

  ELSEIF p_action = 'vatUE.poz.select' THEN
    SELECT CONVERT(p.kraj USING utf8mb4) AS kod_kraju, CONVERT(p.nip USING utf8mb4) AS id_VAT_kontrah,
           CAST(ROUND(p.kwota, 0) AS SIGNED) AS kwota,
           CASE p.grupa WHEN 'C' THEN 1 WHEN 'D' THEN 2 WHEN 'E' THEN 3 ELSE 0 END AS grupa,
           IF(p.typ_dostawy = 1, 2, 1) AS trojstronna
      FROM @AUTH@.zelto_dekl_vat_ue_poz p
     WHERE p.deklGUID = p_guid AND EXISTS (SELECT 1 FROM @AUTH@.zelto_dekl_vat_ue v WHERE v.GUID = p_guid AND v.deleted = 0)
     ORDER BY 4, 1, 2, 5;

  ELSEIF p_action = 'vatUE.kor.poz.select' THEN
    -- A row of either side with no equal row on the other changed.
    SELECT CONVERT(x.kraj USING utf8mb4) AS kod_kraju, CONVERT(x.nip USING utf8mb4) AS id_VAT_kontrah,
           CAST(ROUND(x.kwota, 0) AS SIGNED) AS kwota,
           CASE x.grupa WHEN 'C' THEN 1 WHEN 'D' THEN 2 WHEN 'E' THEN 3 ELSE 0 END AS grupa,
           IF(x.typ_dostawy = 1, 2, 1) AS trojstronna, x.koryg
      FROM (SELECT b.grupa, b.kraj, b.nip, b.kwota, b.typ_dostawy, 0 AS koryg
              FROM @AUTH@.zelto_dekl_vat_ue k JOIN @AUTH@.zelto_dekl_vat_ue_poz b ON b.deklGUID = k.korektaGUID
             WHERE k.GUID = p_guid AND k.deleted = 0 AND k.korektaGUID <> ''
               AND NOT EXISTS (SELECT 1 FROM @AUTH@.zelto_dekl_vat_ue_poz j
                                WHERE j.deklGUID = k.GUID AND j.grupa = b.grupa AND j.kraj = b.kraj AND j.nip = b.nip
                                  AND j.typ_dostawy = b.typ_dostawy AND ROUND(j.kwota, 0) = ROUND(b.kwota, 0))
            UNION ALL
            SELECT j.grupa, j.kraj, j.nip, j.kwota, j.typ_dostawy, 1
              FROM @AUTH@.zelto_dekl_vat_ue k JOIN @AUTH@.zelto_dekl_vat_ue_poz j ON j.deklGUID = k.GUID
             WHERE k.GUID = p_guid AND k.deleted = 0 AND k.korektaGUID <> ''
               AND NOT EXISTS (SELECT 1 FROM @AUTH@.zelto_dekl_vat_ue_poz b
                                WHERE b.deklGUID = k.korektaGUID AND b.grupa = j.grupa AND b.kraj = j.kraj AND b.nip = j.nip
                                  AND b.typ_dostawy = j.typ_dostawy AND ROUND(b.kwota, 0) = ROUND(j.kwota, 0))) x
     ORDER BY 4, 1, 2, 5, 6;

  ELSEIF p_action = 'vatUE.xml.create' THEN
    SET SESSION group_concat_max_len = GREATEST(@@group_concat_max_len, 16777216);
    SELECT KodFormularza, CelZlozenia, rok, miesiac, RodzajDekl, e_Doc_Def_ID,
           (SELECT u.kod_urzedu FROM @AUTH@.US u WHERE u.GUID = v.US_GUID)
      INTO v_code, v_cel, v_rok, v_mies, v_kind, v_def, v_us
      FROM @AUTH@.zelto_dekl_vat_ue v WHERE v.GUID = p_guid AND v.deleted = 0;
    IF v_code IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej deklaracji VAT-UE.';
    END IF;
    SET v_src = CONCAT(LPAD(v_mies, 2, '0'), '/', v_rok);
    SET v_xml = CONCAT(
      '<?xml version="1.0" encoding="UTF-8"?>', '\r\n',
      '<Deklaracja>', '\r\n',
      '  <Naglowek>', '\r\n',
      '    <KodFormularza kodSystemowy="', v_code, ' (5)" wersjaSchemy="1-0E">', v_code, '</KodFormularza>', '\r\n',
      '    <WariantFormularza>5</WariantFormularza>', '\r\n',
      '    <Rok>', v_rok, '</Rok>', '\r\n',
      IF(v_kind = 2, CONCAT('    <Kwartal>', v_mies, '</Kwartal>'), CONCAT('    <Miesiac>', v_mies, '</Miesiac>')), '\r\n',
      '    <CelZlozenia>', v_cel, '</CelZlozenia>', '\r\n',
      '    <KodUrzedu>', _e_doc_xml(IFNULL(v_us, '')), '</KodUrzedu>', '\r\n',
      '  </Naglowek>', '\r\n',
      '  <Podmiot1 rola="Podatnik">', '\r\n',
      '    <OsobaNiefizyczna>', '\r\n',
      '      <NIP>', _e_doc_xml(_e_doc_firm('NIP')), '</NIP>', '\r\n',
      '      <PelnaNazwa>', _e_doc_xml(_e_doc_firm('Pelna_nazwa')), '</PelnaNazwa>', '\r\n',
      '    </OsobaNiefizyczna>', '\r\n',
      '  </Podmiot1>', '\r\n',
      '  <PozycjeSzczegolowe>', '\r\n',
      IFNULL((SELECT GROUP_CONCAT(CONCAT(
                '    <Grupa', p.g, '>',
                '<P_', p.grupa, 'a>', _e_doc_xml(p.kraj), '</P_', p.grupa, 'a>',
                '<P_', p.grupa, 'b>', _e_doc_xml(p.nip), '</P_', p.grupa, 'b>',
                '<P_', p.grupa, 'c>', CAST(ROUND(p.kwota, 0) AS SIGNED), '</P_', p.grupa, 'c>',
                IF(p.grupa = 'E', '', CONCAT('<P_', p.grupa, 'd>', IF(p.typ_dostawy = 1, 2, 1), '</P_', p.grupa, 'd>')),
                '</Grupa', p.g, '>', '\r\n') ORDER BY p.g, p.kraj, p.nip SEPARATOR '')
                FROM (SELECT q.GUID, CONVERT(q.grupa USING utf8mb4) AS grupa, q.kraj, q.nip, q.kwota, q.typ_dostawy, CASE q.grupa WHEN 'C' THEN 1 WHEN 'D' THEN 2 ELSE 3 END AS g
                        FROM @AUTH@.zelto_dekl_vat_ue_poz q WHERE q.deklGUID = p_guid) p), ''),
      '  </PozycjeSzczegolowe>', '\r\n',
      '  <Pouczenie>1</Pouczenie>', '\r\n',
      '</Deklaracja>', '\r\n');
    IF v_own THEN START TRANSACTION; ELSE SAVEPOINT e_dekl_vatue_sp; END IF;
    SET v_started = 1;
    CALL _e_doc_store_oryg(IFNULL(CAST(NULLIF(p_a, '') AS SIGNED), 0), p_guid, 'zelto_dekl_vat_ue', v_src,
                           CONCAT('VAT_UE_', v_rok, '_', v_mies, '.xml'), IFNULL(v_def, 0), v_xml);
    IF v_own THEN COMMIT; END IF;
    SET p_content = v_xml;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja e_dekl_vatUE_tools.';
  END IF;
END
