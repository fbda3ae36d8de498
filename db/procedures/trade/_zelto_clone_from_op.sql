CREATE OR REPLACE PROCEDURE _zelto_clone_from_op(IN p_src VARCHAR(38), IN p_dst VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- zelto_clone_tools 'CLONE_FROM_OP': the header data of the stored
  -- document p_src into this session's edit copy of the document p_dst
  -- (counterparty and payer, description and remarks, payment form, proof
  -- kind, user group, responsible person, currency, settlement currency and
  -- rate). Nothing when p_src is not stored or the session's person may not
  -- see it in the register; numbers, dates, amounts and the VAT table stay
  -- the copy's own. Internal: called by zelto_clone_tools.
body: BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT NULL;
  DECLARE v_group VARCHAR(38) DEFAULT NULL;
  CALL _ng_e_own(p_dst, '');
  SELECT osobaGUID INTO v_person FROM @AUTH@._db_logons WHERE idn = _ng_e_session();
  SELECT ugrpGUID INTO v_group FROM @AUTH@.opng WHERE GUID = p_src AND deleted = 0 AND GUID <> p_dst;
  IF v_group IS NULL OR NOT _opng_rejestr_widzi(v_person, v_group) THEN
    LEAVE body;
  END IF;
  UPDATE @AUTH@.opng_e d JOIN @AUTH@.opng s ON s.GUID = p_src
     SET d.kontrGUID = s.kontrGUID, d.PlatnikGUID = s.PlatnikGUID, d.opis = s.opis, d.uwagi = s.uwagi,
         d.sposobplatn = s.sposobplatn, d.RodzajDowodu = s.RodzajDowodu, d.ugrpGUID = s.ugrpGUID,
         d.osobaGUID = s.osobaGUID, d.waluta = s.waluta, d.waluta_rozliczen = s.waluta_rozliczen, d.kurs = s.kurs
   WHERE d.GUID = p_dst;
END
