CREATE OR REPLACE PROCEDURE opng_E_LetPostCorr(IN p1 VARCHAR(255), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                               IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The correction document of this session's copy from its rows: each
  -- row's differences (is minus was), and the header's totals from them.
BEGIN
  CALL _ng_e_own(p_guid, '');
  CALL zelto_oppo_corr('edit.after apply oppo_corr_e', p_guid, '', '', '');
  UPDATE @AUTH@.opng_e h
     SET h.netto = IFNULL((SELECT SUM(d_wartnet) FROM @AUTH@.oppo_corr_e WHERE IdnOper_corr = p_guid), 0),
         h.vat = IFNULL((SELECT SUM(d_wartvat) FROM @AUTH@.oppo_corr_e WHERE IdnOper_corr = p_guid), 0),
         h.brutto = IFNULL((SELECT SUM(d_wartbrt) FROM @AUTH@.oppo_corr_e WHERE IdnOper_corr = p_guid), 0),
         h.CKwota = IFNULL((SELECT SUM(d_wartbrt) FROM @AUTH@.oppo_corr_e WHERE IdnOper_corr = p_guid), 0)
   WHERE h.GUID = p_guid;
END
