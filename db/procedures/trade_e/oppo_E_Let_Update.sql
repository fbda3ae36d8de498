CREATE OR REPLACE PROCEDURE oppo_E_Let_Update(IN p_action VARCHAR(60), IN p2 VARCHAR(255), IN p_guid VARCHAR(38),
                                              IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Changes of this session's copy's positions that follow a header change:
  --   'when.kontrguid.changed.from_opng_e': the document p_guid's
  --     counterparty changed and the user asked for its prices: every
  --     position takes the price and discount the price road gives for the
  --     new counterparty (_pozycje_cenyrabat_oppo_e), then the VAT table and
  --     totals.
BEGIN
  IF p_action IS NULL OR p_action <> 'when.kontrguid.changed.from_opng_e' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'oppo_E_Let_Update: nieznana akcja.';
  END IF;
  CALL _ng_e_own(p_guid, '');
  CALL _pozycje_cenyrabat_oppo_e('dla.IdnOper', p_guid, FALSE, TRUE, '', '');
END
