CREATE OR REPLACE PROCEDURE _zelto_clone_doc(IN p_new VARCHAR(38), IN p_kind INT, IN p_src VARCHAR(38), IN p_zmag INT,
                                             IN p_domag INT, IN p_date DATE, IN p_korekta INT, IN p_dostawy INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- One new document p_new of kind p_kind made from the positions listed in
  -- this session's work table _zct_pos (GUID: a position of oppo), on the
  -- edit copy and saved by its apply, so that the document is numbered,
  -- checked against the kind's right and the closing dates and moves stock
  -- as any saved document: the header takes the source document p_src's
  -- counterparty, user group and currency, the two warehouses (0: none) and
  -- the date p_date for its three dates; the positions their goods, prices
  -- and quantities with the header's warehouses. With p_korekta the header
  -- names p_src as the corrected document; with p_dostawy each position
  -- names its source position as its delivery (Guid_Dostawy). Any error
  -- drops the copy and is raised again: nothing of the document stays.
  -- Internal: the caller checks the session, the rights and the sources.
BEGIN
  DECLARE v_group INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET @ng_e_bulk = NULL;
    IF @@in_transaction THEN
      ROLLBACK;
    END IF;
    IF EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_new AND session_idn = _ng_e_session()) THEN
      CALL _ng_e_clear(p_new);
    END IF;
    RESIGNAL;
  END;
  SELECT IFNULL(MAX(grupa), 0) INTO v_group FROM @AUTH@._opng_kinds WHERE rodzaj = p_kind;
  CALL Opng_E_init('INSERT', p_new, '', '', '');
  IF NOT EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_new AND session_idn = _ng_e_session()) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się rozpocząć tworzenia dokumentu.';
  END IF;
  UPDATE @AUTH@.ng_e_rec SET rodzaj = p_kind WHERE GUID = p_new;
  UPDATE @AUTH@.opng_e h JOIN @AUTH@.opng s ON s.GUID = p_src
     SET h.rodzaj = p_kind, h.grupaoper = v_group, h.ugrpGUID = s.ugrpGUID, h.kontrGUID = s.kontrGUID,
         h.zmagazynu = p_zmag, h.domagazynu = p_domag, h.waluta = s.waluta, h.kurs = IF(s.kurs > 0, s.kurs, 1),
         h.datawystaw = p_date, h.datasprzed = p_date, h.datawplywu = p_date, h.tymczasowa = 0,
         h.korektaGUID = IF(p_korekta, s.GUID, ''), h.korektanrdokfin = IF(p_korekta, IF(s.nrdokmag <> '', s.nrdokmag, s.nrdokfin), ''),
         h.uwagi = LEFT(CONCAT('Na podstawie dokumentu ', IF(s.nrdokfin <> '', s.nrdokfin, s.nrdokmag)), 250)
   WHERE h.GUID = p_new;
  SET @ng_e_bulk = 1, @zct_dostawy = IF(p_dostawy, 1, 0);
  CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.oppo_e (',
                         _ng_e_cols('oppo', 'oppo_e', 'list', 'idn,GUID,idnoper,IdnWZ,ng_e_dirty,idnwz_guid,GUIDNg,idnOperfin,zmagazynu,domagazynu,rodzaj,tymczasowa,Guid_Dostawy,GUIDzm,zamowienieGUID,zlecenieGUID,datawystaw,datasprzed,datawplywu,localtime'),
                         ', idn, GUID, idnoper, IdnWZ, IdnOper_e, ng_e_dirty, ng_e_vat_dirty, e_vat_id, e_net, e_vat, e_brt, ',
                         'e_netwal, zmagazynu, domagazynu, rodzaj, tymczasowa, Guid_Dostawy, datawystaw, datasprzed, datawplywu) SELECT ',
                         _ng_e_cols('oppo', 'oppo_e', 'src', 'idn,GUID,idnoper,IdnWZ,ng_e_dirty,idnwz_guid,GUIDNg,idnOperfin,zmagazynu,domagazynu,rodzaj,tymczasowa,Guid_Dostawy,GUIDzm,zamowienieGUID,zlecenieGUID,datawystaw,datasprzed,datawplywu,localtime'),
                         ', 0, CONCAT(''{'', UPPER(UUID()), ''}''), '''', '''', ?g, 0, 0, s.idnvat, s.wartnet, s.wartvat, s.wartbrt, ',
                         's.wartnetWal, h.zmagazynu, h.domagazynu, h.rodzaj, 0, IF(@zct_dostawy, s.GUID, ''''), ',
                         'h.datawystaw, h.datasprzed, h.datawplywu',
                         ' FROM @AUTH@.oppo s JOIN _zct_pos t ON t.GUID = s.GUID JOIN @AUTH@.opng_e h ON h.GUID = ?g',
                         ' WHERE s.deleted = 0 ORDER BY s.GUIDNg, s.lp, s.idn'), p_new, 0);
  SET @ng_e_bulk = NULL, @zct_dostawy = NULL;
  -- Numbered again from 1 in the new document.
  SET @zct_lp = 0;
  UPDATE @AUTH@.oppo_e SET lp = (@zct_lp := @zct_lp + 1) WHERE IdnOper_e = p_new ORDER BY lp, GUID;
  CALL _ng_e_totals(p_new, 1);
  CALL _ng_e_apply(p_new);
  CALL _ng_e_clear(p_new);
END
