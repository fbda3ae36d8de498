CREATE OR REPLACE PROCEDURE zelto_oppo_corr(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                            IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'edit.after apply oppo_corr_e': the correction rows of this session's
  -- copy get their values from the quantity, price and rate they are (j_)
  -- and their differences (d_ = j_ - b_).
BEGIN
  IF p_action <> 'edit.after apply oppo_corr_e' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_oppo_corr: nieznana akcja.';
  END IF;
  CALL _ng_e_own(p_guid, '');
  UPDATE @AUTH@.oppo_corr_e
     SET j_wartnet = _po_e_r(_po_e_r(j_cenanet * (1 - j_rabat / 100), 2) * j_ilosc, 2)
   WHERE IdnOper_corr = p_guid;
  UPDATE @AUTH@.oppo_corr_e
     SET j_wartvat = _po_e_r(j_wartnet * _ng_e_vat_rate(j_idnvat), 2)
   WHERE IdnOper_corr = p_guid;
  UPDATE @AUTH@.oppo_corr_e
     SET j_wartbrt = j_wartnet + j_wartvat, d_ilosc = j_ilosc - b_ilosc, d_cenanet = j_cenanet - b_cenanet,
         d_rabat = j_rabat - b_rabat, d_wartnet = j_wartnet - b_wartnet, d_wartvat = j_wartvat - b_wartvat,
         d_wartbrt = j_wartnet + j_wartvat - b_wartbrt
   WHERE IdnOper_corr = p_guid;
END
