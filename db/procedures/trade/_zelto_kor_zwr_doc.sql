CREATE OR REPLACE PROCEDURE _zelto_kor_zwr_doc(IN p_new VARCHAR(38), IN p_src VARCHAR(38), IN p_zwr VARCHAR(38),
                                               IN p_mag INT,
                                               IN p_powod VARCHAR(255), IN p_uwagi TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- One correction p_new of the sales document p_src changing what this
  -- session's work table _zkz_doc lists of it (pos: a position of p_src;
  -- ilosc: the quantity given back, NULL for none; vat: the position's new
  -- VAT rate, NULL to keep it), made on the edit copy as the editor's
  -- correction is and saved by its apply (numbered, checked against the
  -- kind's right and the closing dates, in one transaction of its own):
  -- each listed position's row of the correction table lowered by its
  -- quantity and given its rate, and counted again at its price, the other
  -- rows left out of the correction. The positions name the return p_zwr
  -- (GUID_orig) when one is given; the header takes the sales document's
  -- user group, the return's receiving warehouse p_mag when above 0 (else
  -- the sales document's issuing one when the copy has none; it numbers
  -- it), today's dates, the reason and the remarks. Any error drops
  -- the copy and is raised again: nothing of the correction stays.
  -- Internal: the caller checks the session, the rights and the sources.
BEGIN
  DECLARE v_kind INT DEFAULT -1;
  DECLARE v_today DATE DEFAULT DATE(_sys_now());
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @@in_transaction THEN
      ROLLBACK;
    END IF;
    IF EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_new AND session_idn = _ng_e_session()) THEN
      CALL _ng_e_clear(p_new);
    END IF;
    RESIGNAL;
  END;
  SELECT IFNULL(MAX(k.rodzaj_korekty), -1) INTO v_kind
    FROM @AUTH@.opng s JOIN @AUTH@._opng_kinds k ON k.rodzaj = s.rodzaj WHERE s.GUID = p_src;
  IF v_kind < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tego dokumentu nie koryguje żaden rodzaj korekty.';
  END IF;
  CALL Opng_E_init('INSERT', p_new, '', '', '');
  IF NOT EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_new AND session_idn = _ng_e_session()) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się rozpocząć tworzenia korekty.';
  END IF;
  CALL Opng_E_init_set('', p_new, v_kind, 1, 'KOR', 0, '', 0, -1, 0, -1, '', '', p_src, 0, '', '', '');
  UPDATE @AUTH@.opng_e h JOIN @AUTH@.opng s ON s.GUID = p_src
     SET h.ugrpGUID = s.ugrpGUID, h.domagazynu = IF(p_mag > 0, p_mag, IF(h.domagazynu > 0, h.domagazynu, s.zmagazynu))
   WHERE h.GUID = p_new;
  UPDATE @AUTH@.oppo_corr_e c LEFT JOIN _zkz_doc a ON a.pos = c.GUID_orig
     SET c.deleted = IF(a.pos IS NULL, 1, 0),
         c.j_ilosc = IF(a.pos IS NULL OR a.ilosc IS NULL, c.j_ilosc, ROUND(c.b_ilosc - a.ilosc, 4)),
         c.j_idnvat = IF(a.pos IS NULL OR a.vat IS NULL, c.j_idnvat, a.vat),
         c.corr_dirty = IF(a.pos IS NULL, 0, 1)
   WHERE c.IdnOper_corr = p_new;
  CALL _ng_e_corr_calc(p_new);
  CALL _ng_e_corr_diff(p_new, '');
  IF IFNULL(p_zwr, '') <> '' THEN
    UPDATE @AUTH@.oppo_e SET GUID_orig = p_zwr WHERE IdnOper_e = p_new AND GUIDKorPO <> '';
  END IF;
  UPDATE @AUTH@.opng_e
     SET datawystaw = v_today, datasprzed = v_today, datawplywu = v_today, korektadata = v_today, tymczasowa = 0,
         korektatytulem = LEFT(IFNULL(p_powod, ''), 250), uwagi = IFNULL(p_uwagi, '')
   WHERE GUID = p_new;
  CALL _ng_e_totals(p_new, 1);
  CALL _ng_e_apply(p_new);
  CALL _ng_e_clear(p_new);
END
