CREATE OR REPLACE PROCEDURE _ng_e_rec_do(IN p_action VARCHAR(30), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                         IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The state row and small actions of an edit copy:
  --   'select': the state row of the document's copy (IsKorekta,
  --     IsPozycjeVisible, OpTyp, IsTabelkaVatEditable, LabelInfo1..5 (the
  --     summary lines, _ng_e_label_info),
  --     handle_oper, handle_FROM, rodzaj, RodzajTyp, TwTyp, OsobaGUID,
  --     AreaGUID, Need_Update, Instancje_Kreowanie, IdnMagazynuByTwTyp,
  --     ZezwalajNaGrupowaniePozycji (the kind's setting, operdoc), IsReadOnly: 1 when the copy is not this
  --     session's, Wlasciciel: the login of the copy's session);
  --   'Need.Update': p_guid is a position (marked for the next post's
  --     recalculation) or the header of this session's copy;
  --   'check.kontrahent.new': the message rows (Effect, MsgDlg, msg) about the
  --     counterparty p3 for the document: a blocked sale stops it.
  -- An order's copy (zmng_e) answers the same actions: its state row
  -- (handle_oper, handle_FROM, IdnMagazynuByTwTyp, ZezwalajNaGrupowaniePozycji,
  -- LabelInfo1..5, rodzaj, IsReadOnly, Wlasciciel), its positions' mark and
  -- the blocked sale of a customer-side order.
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  DECLARE v_doc VARCHAR(38) DEFAULT NULL;
  IF p_action = 'select' AND EXISTS (SELECT 1 FROM @AUTH@.zmng_e WHERE GUID = p_guid) THEN
    -- An order's copy.
    SELECT _varText(c.handle_oper) AS handle_oper, _varText('') AS handle_FROM,
           _VarInt(h.idnmagazyn) AS IdnMagazynuByTwTyp, _VarInt(0) AS ZezwalajNaGrupowaniePozycji,
           _varText(h.LabelInfo1) AS LabelInfo1, _varText(h.LabelInfo2) AS LabelInfo2,
           _varText(h.LabelInfo3) AS LabelInfo3, _varText(h.LabelInfo4) AS LabelInfo4,
           _varText(h.LabelInfo5) AS LabelInfo5, _VarInt(h.rodzaj) AS rodzaj,
           _VarInt(v_session IS NULL OR c.session_idn <> v_session) AS IsReadOnly, _varText(c.login) AS Wlasciciel
      FROM @AUTH@.zmng_e h JOIN @AUTH@._ng_e_copies c ON c.GUID = h.GUID
     WHERE h.GUID = p_guid;
  ELSEIF p_action = 'Need.Update' AND EXISTS (SELECT 1 FROM @AUTH@.zmpo_e WHERE GUID = p_guid) THEN
    SELECT idnng INTO v_doc FROM @AUTH@.zmpo_e WHERE GUID = p_guid;
    IF _ng_e_mine(v_doc) THEN
      UPDATE @AUTH@.zmpo_e SET ng_e_dirty = 1 WHERE GUID = p_guid;
    END IF;
  ELSEIF p_action = 'check.kontrahent.new' AND EXISTS (SELECT 1 FROM @AUTH@.zmng_e WHERE GUID = p_guid) THEN
    SELECT 'Stop' AS Effect, 'Error' AS MsgDlg,
           CONCAT('Sprzedaż dla kontrahenta ', k.symbol, ' jest zablokowana.') AS msg
      FROM @AUTH@.kontrah k JOIN @AUTH@.zmng_e h ON h.GUID = p_guid
     WHERE k.GUID = p3 AND k.Blokujsprzedaz <> 0 AND h.rodzaj IN (27, 52, 91);
  ELSEIF p_action = 'select' THEN
    SELECT _VarInt(h.korektaGUID <> '' OR h.rodzaj_typ = 1 AND h.korektaGUID <> '') AS IsKorekta,
           _VarInt(IFNULL(d.grupa, 0) NOT IN (6, 9)) AS IsPozycjeVisible,
           _VarInt(IFNULL(d.grupa, 0)) AS OpTyp,
           _VarInt(0) AS IsTabelkaVatEditable,
           _varText(_ng_e_label_info(h.GUID, 1)) AS LabelInfo1,
           _varText(_ng_e_label_info(h.GUID, 2)) AS LabelInfo2,
           _varText(_ng_e_label_info(h.GUID, 3)) AS LabelInfo3,
           _varText(_ng_e_label_info(h.GUID, 4)) AS LabelInfo4,
           _varText(_ng_e_label_info(h.GUID, 5)) AS LabelInfo5,
           _varText(c.handle_oper) AS handle_oper,
           _varText('') AS handle_FROM,
           _VarInt(h.rodzaj) AS rodzaj,
           _VarInt(h.rodzaj_typ) AS RodzajTyp,
           _VarInt(0) AS TwTyp,
           _varText(c.osobaGUID) AS OsobaGUID,
           _varText(h.areaGUID) AS AreaGUID,
           _VarInt(c.need_update) AS Need_Update,
           _VarInt(0) AS Instancje_Kreowanie,
           _VarInt(h.zmagazynu) AS IdnMagazynuByTwTyp,
           _VarInt(IFNULL(d.ZezwalajNaGrupowaniePozycji, 0)) AS ZezwalajNaGrupowaniePozycji,
           _VarInt(v_session IS NULL OR c.session_idn <> v_session) AS IsReadOnly,
           _varText(c.login) AS Wlasciciel
      FROM @AUTH@.opng_e h
      JOIN @AUTH@._ng_e_copies c ON c.GUID = h.GUID
      LEFT JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj
     WHERE h.GUID = p_guid;
  ELSEIF p_action = 'Need.Update' THEN
    SELECT IdnOper_e INTO v_doc FROM @AUTH@.oppo_e WHERE GUID = p_guid;
    IF v_doc IS NOT NULL THEN
      IF _ng_e_mine(v_doc) THEN
        UPDATE @AUTH@.oppo_e SET ng_e_dirty = 1 WHERE GUID = p_guid;
      END IF;
    ELSEIF _ng_e_mine(p_guid) THEN
      UPDATE @AUTH@._ng_e_copies SET need_update = 1 WHERE GUID = p_guid;
    END IF;
  ELSEIF p_action = 'check.kontrahent.new' THEN
    SELECT 'Stop' AS Effect, 'Error' AS MsgDlg,
           CONCAT('Sprzedaż dla kontrahenta ', k.symbol, ' jest zablokowana.') AS msg
      FROM @AUTH@.kontrah k JOIN @AUTH@.opng_e h ON h.GUID = p_guid
     WHERE k.GUID = p3 AND k.Blokujsprzedaz <> 0;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_ng_e_rec_do: nieznana akcja.';
  END IF;
END
