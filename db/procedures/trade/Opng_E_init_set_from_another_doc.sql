CREATE OR REPLACE PROCEDURE Opng_E_init_set_from_another_doc(IN p_action VARCHAR(30), IN p_guid VARCHAR(38),
                                                             IN p_source VARCHAR(38), IN p4 VARCHAR(255),
                                                             IN p5 VARCHAR(255), IN p6 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Fills this session's copy of a new document from another document.
  --   'FV.DO.WZ': the sale document takes the counterparty and the issuing
  --     warehouse of the goods issue note p_source and takes its positions
  --     over as an invoice of warehouse documents does (oppo_E_Editor_WZPZ):
  --     only a note of the kind the copy's kind invoices, of a user group
  --     the session's person sees, neither a draft nor deleted, none of
  --     whose positions another invoice or another copy holds; otherwise
  --     refused with the reason and the copy is left as it was;
  --   'Realizacja.ZM.Edit': the copy realises the order p_source, p4 the
  --     price-copy mode, p5 the issue date (_zm_realizacja_e);
  --   'Realizacja.ZM.MM' / 'Realizacja.ZM.Spakowane': the transfer to the
  --     dispatch warehouse, or the issue note from it, of the order
  --     p_source's reviewed pack list (_zm_realizacja_spakowane_e), p4 the
  --     price-copy mode, p5 the issue date, p6 '1' carries the notes;
  --   'Realizacja.ZM.MM.Zbiorcza': the collective document of the day
  --     p_source's orders (_zm_mm_zbiorcza_e), p4 its kind (9 or 12), p5 the
  --     issuing and p6 the receiving (dispatch) warehouse.
proc: BEGIN
  DECLARE v_kind INT DEFAULT NULL;
  DECLARE v_kontr VARCHAR(38) DEFAULT NULL;
  DECLARE v_zmag INT DEFAULT 0;
  IF p_action = 'Realizacja.ZM.Edit' THEN
    CALL _zm_realizacja_e(p_guid, p_source, p4, p5);
    LEAVE proc;
  ELSEIF p_action IN ('Realizacja.ZM.MM', 'Realizacja.ZM.Spakowane') THEN
    CALL _zm_realizacja_spakowane_e(p_guid, p_source, IF(p_action = 'Realizacja.ZM.MM', 'MM', 'DOK'), p4, p5, p6);
    LEAVE proc;
  ELSEIF p_action = 'Realizacja.ZM.MM.Zbiorcza' THEN
    CALL _zm_mm_zbiorcza_e(p_guid, p_source, p4, p5, p6);
    LEAVE proc;
  ELSEIF p_action <> 'FV.DO.WZ' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Opng_E_init_set_from_another_doc: nieznana akcja.';
  END IF;
  CALL _ng_e_own(p_guid, '');
  SELECT k.rodzaj_mag INTO v_kind
    FROM @AUTH@.opng_e h JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = h.rodzaj WHERE h.GUID = p_guid;
  SELECT d.kontrGUID, d.zmagazynu INTO v_kontr, v_zmag
    FROM @AUTH@.opng d
   WHERE d.GUID = p_source AND d.deleted = 0 AND d.tymczasowa = 0 AND d.rodzaj = v_kind AND v_kind >= 0
     AND _opng_rejestr_widzi(_sys_session_person(), d.ugrpGUID) = 1
   LIMIT 1;
  IF v_kontr IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ten dokument nie jest dokumentem WZ, do którego można wystawić dokument sprzedaży.';
  END IF;
  IF v_kontr = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument WZ nie ma kontrahenta: nie można do niego wystawić dokumentu sprzedaży.';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.oppo p WHERE p.GUIDNg = p_source AND p.deleted = 0 AND p.idnwz_guid NOT IN ('', p_guid))
     OR EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.idnoper = p_source AND e.IdnOper_e <> p_guid) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pozycje tego dokumentu WZ są już na innej fakturze.';
  END IF;
  -- The counterparty's card comes with it through the copy's trigger.
  UPDATE @AUTH@.opng_e SET kontrGUID = v_kontr, zmagazynu = IF(v_zmag > 0, v_zmag, zmagazynu) WHERE GUID = p_guid;
  UPDATE @AUTH@.ng_e_rec SET i_kontrGUID = v_kontr WHERE GUID = p_guid;
  -- The take-over reads only the ticked keys of its table and checks each
  -- again; its own table is made here with the one note.
  DROP TEMPORARY TABLE IF EXISTS t_opng_e_wzpz;
  CREATE TEMPORARY TABLE t_opng_e_wzpz (Checked TINYINT NOT NULL DEFAULT 0, GUID VARCHAR(38) NOT NULL PRIMARY KEY)
    ENGINE=MEMORY;
  INSERT INTO t_opng_e_wzpz (Checked, GUID) VALUES (1, p_source);
  CALL oppo_E_Editor_WZPZ('Apply', p_guid, '', '');
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND idnoper = p_source) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się przenieść pozycji dokumentu WZ.';
  END IF;
END
