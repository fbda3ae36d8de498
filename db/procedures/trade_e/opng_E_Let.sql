CREATE OR REPLACE PROCEDURE opng_E_Let(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p_v1 VARCHAR(255),
                                       IN p_v2 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The actions on this session's edit copy of a document:
  --   'Post', 'PO.AfterPost': the positions marked as changed are
  --     recalculated, the VAT table and totals follow; 'Post' also drops the
  --     editor's validation mark from ExtFlags and writes what the check
  --     found into ExtFlags_Inf (<Err>, <War>);
  --   'Apply' (also 'ApplyAndClear', 'ApplyTymczasowa'): the copy goes to
  --     opng and oppo in one transaction (_ng_e_apply), a purchase invoice
  --     only with its supplier's number; 'Apply' with value 2
  --     "1" also takes over a copy the same person left in an ended session
  --     (the question of the start); 'ApplyAndClear' drops the copy after;
  --   'Clear', 'clear', 'End': the copy is dropped; a copy left by an ended
  --     session may be dropped by anyone (the question of the start);
  --   'Cancel': the copy's header is read again from the document (a new
  --     document keeps its copy until it is dropped);
  --   'Change.Magazyny.ZMagazynu' / '.DoMagazynu': the warehouse (value 1) of
  --     the header and of the positions that had the old one;
  --   'CheckBeforeApply': message rows (Effect, MsgDlg, msg): with value 1
  --     'PozycjeZerowe' an Ask row about positions with quantity 0 (correction
  --     positions, whose quantity is a difference, excepted), else the
  --     rows of the check before the apply (no counterparty where the kind
  --     needs one, a purchase invoice without its supplier's number: Error +
  --     Stop; no positions: Warning);
  --   'DeletePozycjeZerowe', 'DeletePozycjeZPustymIdnTowr': those positions go;
  --   'SetTymczasowa': the draft flag (value 1);
  --   'ChangeWaluta', 'ChangeWalutaRozliczen': the currency (value 1) of the
  --     document or of its settlement; 'Update.kurs.z.zaglowka.i.przelicz':
  --     the header's rate into the positions, which are recalculated;
  --   'refresh.real.to.e': nothing to refresh yet.
BEGIN
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_old INT DEFAULT NULL;
  DECLARE v_new INT DEFAULT 0;
  IF p_action IN ('Apply', 'ApplyAndClear', 'ApplyTymczasowa') THEN
    CALL _ng_e_own(p_guid, IF(p_v2 = '1', 'OWN', ''));
    -- A purchase invoice is recorded under the number its supplier gave
    -- it, which nobody draws: without it the invoice is not saved.
    IF p_action <> 'ApplyTymczasowa' AND EXISTS (
         SELECT 1 FROM @AUTH@.opng_e h JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj
          WHERE h.GUID = p_guid AND d.grupa = 1 AND h.tymczasowa = 0 AND TRIM(h.nrdokfin) IN ('', 'LOCKED')) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
        'Podaj numer faktury dostawcy w polu "Nr dokumentu": faktura zakupu jest zapisywana pod numerem, który nadał jej dostawca.';
    END IF;
    CALL _ng_e_apply(p_guid);
    IF p_action = 'ApplyAndClear' THEN
      CALL _ng_e_clear(p_guid);
    END IF;
  ELSEIF p_action IN ('Clear', 'clear', 'End') THEN
    IF EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_guid) THEN
      CALL _ng_e_own(p_guid, 'STALE');
      CALL _ng_e_clear(p_guid);
    END IF;
  ELSE
    CALL _ng_e_own(p_guid, '');
    IF p_action IN ('Post', 'PO.AfterPost') THEN
      CALL _po_e_recalc(p_guid, '');
      CALL _ng_e_totals(p_guid, 0);
      IF p_action = 'Post' THEN
        UPDATE @AUTH@.opng_e h
           SET h.ExtFlags = REPLACE(IFNULL(h.ExtFlags, ''), '<GUI><USE_VALIDATOR>', ''),
               h.ExtFlags_Inf = CONCAT(
                 IF(h.kontrGUID = '' AND h.rodzaj IN (1, 3, 5, 7, 11), '<Err>Dokument wymaga kontrahenta.</Err>', ''),
                 IF(h.ilepoz = 0, '<War>Dokument nie ma pozycji.</War>', ''))
         WHERE h.GUID = p_guid;
      END IF;
    ELSEIF p_action = 'Cancel' THEN
      IF EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = p_guid) THEN
        CALL _ng_e_exec(CONCAT('UPDATE @AUTH@.opng_e d JOIN @AUTH@.opng s ON s.GUID = d.GUID SET ',
                               _ng_e_cols('opng', 'opng_e', 'set', 'idn,GUID'), ' WHERE d.GUID = ?g'), p_guid, 0);
        CALL _ng_e_totals(p_guid, 0);
      END IF;
    ELSEIF p_action IN ('Change.Magazyny.ZMagazynu', 'Change.Magazyny.DoMagazynu') THEN
      SET v_new = _VarInt(p_v1);
      IF p_action = 'Change.Magazyny.ZMagazynu' THEN
        SELECT zmagazynu INTO v_old FROM @AUTH@.opng_e WHERE GUID = p_guid;
        UPDATE @AUTH@.opng_e SET zmagazynu = v_new WHERE GUID = p_guid;
        UPDATE @AUTH@.oppo_e SET zmagazynu = v_new WHERE IdnOper_e = p_guid AND zmagazynu IN (0, v_old);
      ELSE
        SELECT domagazynu INTO v_old FROM @AUTH@.opng_e WHERE GUID = p_guid;
        UPDATE @AUTH@.opng_e SET domagazynu = v_new WHERE GUID = p_guid;
        UPDATE @AUTH@.oppo_e SET domagazynu = v_new WHERE IdnOper_e = p_guid AND domagazynu IN (0, v_old);
      END IF;
    ELSEIF p_action = 'CheckBeforeApply' THEN
      IF p_v1 = 'PozycjeZerowe' THEN
        SELECT COUNT(*) INTO v_count FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND ilosc = 0 AND GUIDKorPO = '';
        SELECT '' AS Effect, 'Ask' AS MsgDlg,
               CONCAT('Dokument ma pozycje z ilością zero (', v_count, ').\r\nCzy usunąć je przed zapisem?') AS msg
          FROM DUAL WHERE v_count > 0;
      ELSE
        SELECT Effect, MsgDlg, msg FROM (
          SELECT 1 AS o, 'Stop' AS Effect, 'Error' AS MsgDlg, 'Dokument wymaga kontrahenta.' AS msg
            FROM @AUTH@.opng_e h WHERE h.GUID = p_guid AND h.kontrGUID = '' AND h.rodzaj IN (1, 3, 5, 7, 11)
          UNION ALL
          SELECT 2, 'Stop', 'Error',
                 'Podaj numer faktury dostawcy w polu "Nr dokumentu": faktura zakupu jest zapisywana pod numerem, który nadał jej dostawca.'
            FROM @AUTH@.opng_e h JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj
           WHERE h.GUID = p_guid AND d.grupa = 1 AND TRIM(h.nrdokfin) IN ('', 'LOCKED')
          UNION ALL
          SELECT 3, '', 'Warning', 'Dokument nie ma pozycji.'
            FROM @AUTH@.opng_e h JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj
           WHERE h.GUID = p_guid AND d.grupa NOT IN (6, 9)
             AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.IdnOper_e = p_guid)) m
         ORDER BY o;
      END IF;
    ELSEIF p_action = 'DeletePozycjeZerowe' THEN
      DELETE FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND ilosc = 0 AND GUIDKorPO = '';
      CALL _ng_e_totals(p_guid, 0);
    ELSEIF p_action = 'DeletePozycjeZPustymIdnTowr' THEN
      DELETE FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND IdnTowr = '';
      CALL _ng_e_totals(p_guid, 0);
    ELSEIF p_action = 'SetTymczasowa' THEN
      UPDATE @AUTH@.opng_e SET tymczasowa = IF(_VarInt(p_v1) <> 0, 1, 0) WHERE GUID = p_guid;
    ELSEIF p_action = 'ChangeWaluta' THEN
      UPDATE @AUTH@.opng_e SET waluta = _VarInt(p_v1) WHERE GUID = p_guid;
      UPDATE @AUTH@.oppo_e SET waluta = _VarInt(p_v1) WHERE IdnOper_e = p_guid;
      CALL _po_e_recalc(p_guid, '');
      CALL _ng_e_totals(p_guid, 0);
    ELSEIF p_action = 'ChangeWalutaRozliczen' THEN
      UPDATE @AUTH@.opng_e SET waluta_rozliczen = _VarInt(p_v1) WHERE GUID = p_guid;
    ELSEIF p_action = 'Update.kurs.z.zaglowka.i.przelicz' THEN
      UPDATE @AUTH@.oppo_e e JOIN @AUTH@.opng_e h ON h.GUID = e.IdnOper_e SET e.kurs = h.kurs WHERE e.IdnOper_e = p_guid;
      CALL _po_e_recalc(p_guid, '');
      CALL _ng_e_totals(p_guid, 0);
    ELSEIF p_action = 'refresh.real.to.e' THEN
      SET v_count = 0;
    ELSE
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_E_Let: nieznana akcja.';
    END IF;
  END IF;
END
