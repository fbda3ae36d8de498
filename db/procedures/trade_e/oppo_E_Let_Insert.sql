CREATE OR REPLACE PROCEDURE oppo_E_Let_Insert(IN p_action VARCHAR(30), INOUT p_pos VARCHAR(38), IN p_guid VARCHAR(38),
                                              IN p_towr VARCHAR(38), IN p_ilosc VARCHAR(40), IN p_cena VARCHAR(40),
                                              IN p7 VARCHAR(255), IN p8 VARCHAR(255), IN p9 VARCHAR(255),
                                              IN p10 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'IdnTowr.E': a new position of this session's copy, after its last one,
  -- with the goods p_towr (its symbol, name, unit and VAT rate; none when
  -- empty), quantity p_ilosc and net price p_cena (numbers with a point),
  -- the header's warehouses, currency and rate, calculated at once. Answers
  -- its GUID (column GUID), also in p_pos.
BEGIN
  DECLARE v_lp INT DEFAULT 0;
  DECLARE v_q, v_c DECIMAL(19,4);
  IF p_action <> 'IdnTowr.E' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'oppo_E_Let_Insert: nieznana akcja.';
  END IF;
  IF IFNULL(p_ilosc, '') NOT REGEXP '^-?[0-9]{1,14}([.][0-9]{1,4})?$'
     OR IFNULL(p_cena, '') NOT REGEXP '^-?[0-9]{1,14}([.][0-9]{1,4})?$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'oppo_E_Let_Insert: niepoprawna ilość lub cena.';
  END IF;
  SET v_q = CAST(p_ilosc AS DECIMAL(19,4)), v_c = CAST(p_cena AS DECIMAL(19,4));
  CALL _ng_e_own(p_guid, '');
  SELECT IFNULL(MAX(lp), 0) + 1 INTO v_lp FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid;
  SET p_pos = CONCAT('{', UPPER(UUID()), '}');
  INSERT INTO @AUTH@.oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, towrsymb, towrnazwa, usluga, idnvat,
                             ilosc, cenanet, zmagazynu, domagazynu, waluta, kurs, rodzaj, rodzaj_typ, datawystaw,
                             kontrGUID, tymczasowa, ng_e_dirty)
    SELECT p_pos, p_guid, p_guid, '', v_lp, IFNULL(t.GUID, ''), IFNULL(LEFT(t.symbol, 50), ''), IFNULL(LEFT(t.nazwa, 250), ''),
           IFNULL(t.usluga, 0), IFNULL(t.vat, 15), v_q, v_c, h.zmagazynu, h.domagazynu, h.waluta,
           IF(h.kurs = 0, 1, h.kurs), h.rodzaj, h.rodzaj_typ, h.datawystaw, h.kontrGUID, h.tymczasowa, 1
      FROM @AUTH@.opng_e h LEFT JOIN @AUTH@.TowrNg t ON t.GUID = p_towr AND p_towr <> ''
     WHERE h.GUID = p_guid;
  CALL _po_e_recalc(p_guid, p_pos);
  CALL _ng_e_totals(p_guid, 0);
  SELECT p_pos AS GUID;
END
