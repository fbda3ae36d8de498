CREATE OR REPLACE PROCEDURE zmpo_E_Let_Insert(IN p_action VARCHAR(30), INOUT p_guid VARCHAR(38), IN p_ng VARCHAR(38),
                                              IN p4 VARCHAR(255), IN p_ilosc VARCHAR(255), IN p6 VARCHAR(255),
                                              IN p7 VARCHAR(255), IN p8 VARCHAR(255), IN p9 VARCHAR(255),
                                              IN p10 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'IdnTowr.E': a new position of this session's order copy p_ng, made by
  -- the server with the header's kind, warehouses, due date, counterparty,
  -- rate and version, the kind's stock effect, the next line number and the
  -- quantity p_ilosc (1 when it is no number). Answers its GUID (one row,
  -- and in p_guid).
BEGIN
  DECLARE v_guid VARCHAR(38) DEFAULT CONCAT('{', UPPER(UUID()), '}');
  DECLARE v_ilosc DECIMAL(19,4) DEFAULT 1;
  IF IFNULL(p_action, '') <> 'IdnTowr.E' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zmpo_E_Let_Insert: nieznana akcja.';
  END IF;
  CALL _ng_e_own(p_ng, 'OWN');
  IF IFNULL(p_ilosc, '') REGEXP '^-?[0-9]{1,12}([.][0-9]{1,4})?$' THEN
    SET v_ilosc = CAST(p_ilosc AS DECIMAL(19,4));
  END IF;
  INSERT INTO @AUTH@.zmpo_e (GUID, idn, idnng, wersja, rodzaj, rodzaj_typ, Tymczasowa, idnmagazyn, magazynwys,
                             terminrealizacji, kontrGUID, idn_kontrah, kurs, lp, ilosc, ilosc_pierwotna, MagTyp,
                             permanentne, idnvat, kat0, kat1, kat2, kat3, kat4)
    SELECT v_guid, 0, h.GUID, h.wersja, h.rodzaj, h.rodzaj_typ, h.Tymczasowa, h.idnmagazyn, h.magazynwys,
           h.terminrealizacji, h.kontrGUID, h.idn_kontrah, h.kurs,
           1 + IFNULL((SELECT MAX(lp) FROM @AUTH@.zmpo_e WHERE idnng = h.GUID), 0), v_ilosc, v_ilosc,
           CASE WHEN h.rodzaj IN (27, 52, 73, 91) THEN 2 WHEN h.rodzaj IN (28, 74) THEN 0 ELSE 3 END,
           h.zamwpermn, 15, h.KatCol0, h.KatCol1, h.KatCol2, h.KatCol3, h.KatCol4
      FROM @AUTH@.zmng_e h WHERE h.GUID = p_ng;
  SET p_guid = v_guid;
  SELECT v_guid AS GUID;
END
