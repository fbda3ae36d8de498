CREATE OR REPLACE PROCEDURE zelto_oppo_corr(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                            IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'edit.after apply oppo_corr_e': the correction rows of this session's
  -- copy written by the window are counted (the marked ones, each in its
  -- calculation mode), their differences and the correction positions
  -- follow (opng_E_LetPostCorr does the same in a transaction of its own).
BEGIN
  IF p_action <> 'edit.after apply oppo_corr_e' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_oppo_corr: nieznana akcja.';
  END IF;
  CALL _ng_e_own(p_guid, '');
  CALL _ng_e_corr_calc(p_guid);
  CALL _ng_e_corr_diff(p_guid, '');
END
