CREATE OR REPLACE PROCEDURE zelto_vat_struktura(IN p_action VARCHAR(20), IN p_field VARCHAR(64), IN p_vat DECIMAL(19,4),
                                                IN p_value DECIMAL(19,4), IN p_guid VARCHAR(38), IN p_1 VARCHAR(255),
                                                IN p_2 VARCHAR(255), IN p_3 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'NALICZ': the VAT not deducted of the fuel line (p_field
  -- 'vat_bez_odliczenia_paliwo') or the vehicle line
  -- ('vat_bez_odliczenia_pojazd') of document p_guid by the firm's VAT
  -- structure, one row with one column named like the field. A value
  -- already there (p_value not 0) becomes R(value x R(pre / 100) x R(w / 100)),
  -- pre and w the firm's coefficients in percent kept in the globals
  -- ('Rejestr_vat_struktura_pre_wspolczynnik',
  -- 'Rejestr_vat_struktura_wspolczynnik'; 0 when not set or not a number).
  -- An empty line is counted from the document's positions by their
  -- deduction codes (1 half, 2 all, 3 three quarters, 4 a fifth of the
  -- position's VAT, each rounded to the grosz): those of the session's own
  -- edit copy, else of the stored document when the session's person sees
  -- it; a correction, a kind without positions or a document without them
  -- gives R(p_vat). Nothing is written.
BEGIN
  DECLARE v_pre DECIMAL(19,4) DEFAULT 0;
  DECLARE v_w DECIMAL(19,4) DEFAULT 0;
  DECLARE v_result DECIMAL(19,4) DEFAULT NULL;
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_sum DECIMAL(19,4) DEFAULT 0;
  DECLARE v_by_positions INT DEFAULT 0;
  DECLARE v_copy TINYINT DEFAULT 0;
  IF p_action IS NULL OR p_action <> 'NALICZ' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_vat_struktura: nieznana akcja';
  END IF;
  IF p_field IS NULL OR p_field NOT IN ('vat_bez_odliczenia_paliwo', 'vat_bez_odliczenia_pojazd') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_vat_struktura: nieznane pole';
  END IF;
  IF IFNULL(p_value, 0) <> 0 THEN
    SELECT IFNULL(MAX(IF(`Key` = 'Rejestr_vat_struktura_pre_wspolczynnik', v.num, NULL)), 0),
           IFNULL(MAX(IF(`Key` = 'Rejestr_vat_struktura_wspolczynnik', v.num, NULL)), 0)
      INTO v_pre, v_w
      FROM (SELECT `Key`, IF(`Value` REGEXP '^ *-?[0-9]+([.,][0-9]+)? *$',
                             CAST(REPLACE(TRIM(`Value`), ',', '.') AS DECIMAL(19,4)), 0) AS num
              FROM @AUTH@._db_globals
             WHERE `Key` IN ('Rejestr_vat_struktura_pre_wspolczynnik', 'Rejestr_vat_struktura_wspolczynnik')) v;
    SET v_result = ROUND(p_value * ROUND(v_pre / 100, 2) * ROUND(v_w / 100, 2), 2);
  ELSE
    -- The session's own copy, else the stored document its person sees.
    SET v_copy = _ng_e_mine(p_guid) = 1;
    IF v_copy OR EXISTS (SELECT 1 FROM @AUTH@.opng h
                          WHERE h.GUID = p_guid AND _opng_rejestr_widzi(_sys_session_person(), h.ugrpGUID) = 1) THEN
      SELECT COUNT(*) INTO v_by_positions
        FROM (SELECT rodzaj, korektaGUID FROM @AUTH@.opng_e WHERE v_copy AND GUID = p_guid
              UNION ALL
              SELECT rodzaj, korektaGUID FROM @AUTH@.opng WHERE NOT v_copy AND GUID = p_guid) h
        LEFT JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj
       WHERE h.korektaGUID = '' AND IFNULL(d.grupa, 0) NOT IN (6, 9);
      SELECT COUNT(*),
             IFNULL(SUM(CASE odliczenieVAT WHEN 1 THEN ROUND(wartvat / 2, 2) WHEN 2 THEN ROUND(wartvat, 2)
                                            WHEN 3 THEN ROUND(wartvat * 3 / 4, 2) WHEN 4 THEN ROUND(wartvat / 5, 2)
                                            ELSE 0 END), 0)
        INTO v_n, v_sum
        FROM (SELECT odliczenieVAT, wartvat FROM @AUTH@.oppo_e WHERE v_copy AND IdnOper_e = p_guid
              UNION ALL
              SELECT odliczenieVAT, wartvat FROM @AUTH@.oppo WHERE NOT v_copy AND GUIDNg = p_guid) p;
    END IF;
  END IF;
  IF v_result IS NULL THEN
    SET v_result = IF(v_by_positions > 0 AND v_n > 0, v_sum, ROUND(IFNULL(p_vat, 0), 2));
  END IF;
  IF p_field = 'vat_bez_odliczenia_paliwo' THEN
    SELECT v_result AS vat_bez_odliczenia_paliwo;
  ELSE
    SELECT v_result AS vat_bez_odliczenia_pojazd;
  END IF;
END
