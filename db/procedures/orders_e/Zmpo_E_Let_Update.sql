CREATE OR REPLACE PROCEDURE Zmpo_E_Let_Update(IN p_action VARCHAR(50), IN p2 VARCHAR(38), IN p_ng VARCHAR(38),
                                              IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'when.kontrguid.changed.from_zmng_e': the positions of this session's
  -- order copy p_ng take the header's counterparty and are priced for it
  -- again by the price road (_pozycje_cenyrabat_zmpo_e, the goods' data
  -- kept); the copy is counted again.
BEGIN
  IF IFNULL(p_action, '') <> 'when.kontrguid.changed.from_zmng_e' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zmpo_E_Let_Update: nieznana akcja.';
  END IF;
  CALL _ng_e_own(IFNULL(p_ng, ''), 'OWN');
  UPDATE @AUTH@.zmpo_e p JOIN @AUTH@.zmng_e h ON h.GUID = p.idnng
     SET p.kontrGUID = h.kontrGUID, p.idn_kontrah = h.idn_kontrah
   WHERE p.idnng = p_ng;
  CALL _pozycje_cenyrabat_zmpo_e('dla.IdnOper', p_ng, FALSE, TRUE, '', '');
END
