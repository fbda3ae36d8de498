CREATE OR REPLACE PROCEDURE _zelto_clean_doc(IN p_new VARCHAR(38), IN p_kind INT, IN p_zmag INT, IN p_domag INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- zelto_clone_tools 'MAG_CLEAN_MSG': one new document p_new of kind
  -- p_kind (an RW, a WZ or an MM) issuing the whole stock of warehouse
  -- p_zmag (into p_domag for an MM): a position per goods item with stock
  -- above zero, at its records price, saved by the edit copy's apply (the
  -- number, the kind's right and the stock rows as any save; a goods item
  -- whose stock moved meanwhile refuses the save as a shortage). Any error
  -- drops the copy and is raised again. Internal: the caller checks.
BEGIN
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
  CALL Opng_E_init('INSERT', p_new, '', '', '');
  IF NOT EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_new AND session_idn = _ng_e_session()) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się rozpocząć tworzenia dokumentu.';
  END IF;
  UPDATE @AUTH@.ng_e_rec SET rodzaj = p_kind WHERE GUID = p_new;
  UPDATE @AUTH@.opng_e
     SET rodzaj = p_kind, grupaoper = 2, zmagazynu = p_zmag, domagazynu = p_domag, tymczasowa = 0,
         uwagi = LEFT(CONCAT('Czyszczenie stanu magazynu ', p_zmag), 250)
   WHERE GUID = p_new;
  SET @ng_e_bulk = 1;
  INSERT INTO @AUTH@.oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, idn, lp, rodzaj, IdnTowr, towrsymb, towrnazwa, jednostka,
                             idnvat, ilosc, cenanet, zmagazynu, domagazynu, ng_e_dirty, ng_e_vat_dirty)
    SELECT CONCAT('{', UPPER(UUID()), '}'), p_new, '', '', 0, ROW_NUMBER() OVER (ORDER BY t.symbol, t.GUID), p_kind,
           t.GUID, LEFT(t.symbol, 50), LEFT(t.nazwa, 250), IFNULL(LEFT(j.Nazwa, 10), ''), t.vat, s.ilosc,
           IFNULL(t.cenaewid, 0), p_zmag, p_domag, 1, 1
      FROM (SELECT IdnTowr, SUM(ilosc) AS ilosc FROM @AUTH@.TowrPo WHERE Magazyn = p_zmag GROUP BY IdnTowr) s
      JOIN @AUTH@.TowrNg t ON t.GUID = s.IdnTowr AND t.usluga = 0
      LEFT JOIN @AUTH@.Jednostki j ON j.idn = t.jednostka
     WHERE s.ilosc > 0;
  SET @ng_e_bulk = NULL;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e WHERE IdnOper_e = p_new) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Magazyn nie ma stanów do wyczyszczenia.';
  END IF;
  CALL _po_e_recalc(p_new, '');
  CALL _ng_e_totals(p_new, 1);
  CALL _ng_e_apply(p_new);
  CALL _ng_e_clear(p_new);
END
