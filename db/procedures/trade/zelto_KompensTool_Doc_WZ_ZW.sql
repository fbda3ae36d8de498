CREATE OR REPLACE PROCEDURE zelto_KompensTool_Doc_WZ_ZW(IN p_mode INT, IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                                        IN p4 VARCHAR(255), IN p5 INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 1: the invoice p_guid that step 4 of zelto_Automat_Dok_do_WZPZ
  --    prepared, made as this session's edit copy: its kind (a sale or a
  --    purchase invoice), counterparty and warehouse, and the positions of
  --    its notes taken over (oppo_E_Editor_WZPZ checks each note again).
  --    The client then dates, numbers and saves the copy. Refused for an
  --    invoice the session did not prepare or that has no notes left.
BEGIN
  DECLARE v_kind INT DEFAULT NULL;
  DECLARE v_kontr VARCHAR(38);
  DECLARE v_mag INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @@in_transaction THEN
      ROLLBACK;
    END IF;
    IF EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_guid AND session_idn = _ng_e_session())
       AND NOT EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = p_guid) THEN
      CALL _ng_e_clear(p_guid);
    END IF;
    RESIGNAL;
  END;
  IF p_mode <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_KompensTool_Doc_WZ_ZW: nieznany tryb.';
  END IF;
  BEGIN
    DECLARE CONTINUE HANDLER FOR SQLSTATE '42S02' SET v_kind = NULL;
    SELECT rodzaj, kontrGUID, magazyn INTO v_kind, v_kontr, v_mag FROM t_auto_wzpz_fv WHERE GUID = p_guid;
  END;
  IF v_kind IS NULL OR v_kind NOT IN (1, 5) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie przygotowano takiej faktury.';
  END IF;
  CALL Opng_E_init('INSERT', p_guid, '', '', '');
  IF NOT EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_guid AND session_idn = _ng_e_session()) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się rozpocząć tworzenia faktury.';
  END IF;
  UPDATE @AUTH@.ng_e_rec SET rodzaj = v_kind, i_kontrGUID = v_kontr WHERE GUID = p_guid;
  UPDATE @AUTH@.opng_e h
    JOIN (SELECT d.ugrpGUID, d.zmagazynu, d.domagazynu FROM @AUTH@.opng d
            JOIN t_auto_wzpz_doc t ON t.GUID = d.GUID
           WHERE t.fv = p_guid AND _opng_rejestr_widzi(_sys_session_person(), d.ugrpGUID) = 1 LIMIT 1) s
     SET h.rodzaj = v_kind, h.grupaoper = IF(v_kind = 1, 0, 1), h.ugrpGUID = s.ugrpGUID, h.kontrGUID = v_kontr,
         h.zmagazynu = IF(v_kind = 1, s.zmagazynu, 0), h.domagazynu = IF(v_kind = 5, s.domagazynu, 0)
   WHERE h.GUID = p_guid;
  DROP TEMPORARY TABLE IF EXISTS t_opng_e_wzpz;
  CREATE TEMPORARY TABLE t_opng_e_wzpz (Checked TINYINT NOT NULL DEFAULT 0, GUID VARCHAR(38) NOT NULL PRIMARY KEY)
    ENGINE=MEMORY;
  -- The session's tables name the notes; only those the person sees count.
  INSERT IGNORE INTO t_opng_e_wzpz (Checked, GUID)
    SELECT 1, d.GUID FROM t_auto_wzpz_doc t JOIN @AUTH@.opng d ON d.GUID = t.GUID
     WHERE t.fv = p_guid AND _opng_rejestr_widzi(_sys_session_person(), d.ugrpGUID) = 1;
  CALL oppo_E_Editor_WZPZ('Apply', p_guid, '', '');
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND idnoper NOT IN ('', p_guid)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Żaden dokument magazynowy tej faktury nie jest już wolny.';
  END IF;
END
