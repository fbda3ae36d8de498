CREATE OR REPLACE PROCEDURE Opng_E_init_set(
  IN p1 VARCHAR(255), IN p_guid VARCHAR(38), IN p_rodzaj INT, IN p_korekta INT, IN p_mode VARCHAR(20), IN p6 INT,
  IN p_kontr VARCHAR(38), IN p8 INT, IN p_zmag INT, IN p10 INT, IN p_waluta INT, IN p_login VARCHAR(255),
  IN p13 VARCHAR(255), IN p_source VARCHAR(38), IN p15 INT, IN p16 VARCHAR(255), IN p17 VARCHAR(255),
  IN p18 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Fills the new document's copy of this session with what its caller
  -- chose: the kind (-1: keep), the counterparty with the data of its card
  -- (symbol, name, NIP, payer and the address the invoice prints),
  -- the issuing warehouse (-1: keep), the currency (-1: keep); for a
  -- correction ('KOR' with p_korekta 1) the corrected document and its
  -- positions as correction rows (what they were and what they are), its
  -- warehouses crossed: a correction's kind moves the goods the other way
  -- (a sale's correction is a receipt into the warehouse the sale issued
  -- from), so its stock, movement rows and number series are that
  -- warehouse's. The user is the connection's logon session; p_login is
  -- not read.
BEGIN
  CALL _ng_e_own(p_guid, '');
  IF p_rodzaj >= 0 THEN
    UPDATE @AUTH@.opng_e SET rodzaj = p_rodzaj WHERE GUID = p_guid;
    UPDATE @AUTH@.ng_e_rec SET rodzaj = p_rodzaj WHERE GUID = p_guid;
  END IF;
  IF IFNULL(p_kontr, '') <> '' THEN
    UPDATE @AUTH@.opng_e h JOIN @AUTH@.kontrah k ON k.GUID = p_kontr
       SET h.kontrGUID = k.GUID, h.kontrsymbol = LEFT(k.symbol, 50), h.KontrNazwa = LEFT(k.nazwa, 250),
           h.Kontrnip = LEFT(k.nip, 20), h.platnikGUID = IF(k.PlatnikGUID = '', k.GUID, k.PlatnikGUID),
           h.KontrAdres = LEFT(CONCAT_WS(', ', NULLIF(TRIM(k.ulica), ''),
                                         NULLIF(TRIM(CONCAT(TRIM(k.zipcode), ' ', TRIM(k.NazwaMiasta))), '')), 250)
     WHERE h.GUID = p_guid;
    UPDATE @AUTH@.ng_e_rec SET i_kontrGUID = p_kontr WHERE GUID = p_guid;
  END IF;
  IF p_zmag >= 0 THEN
    UPDATE @AUTH@.opng_e SET zmagazynu = p_zmag WHERE GUID = p_guid;
  END IF;
  IF p_waluta >= 0 THEN
    UPDATE @AUTH@.opng_e SET waluta = p_waluta WHERE GUID = p_guid;
  END IF;
  IF p_mode = 'KOR' AND p_korekta = 1 AND IFNULL(p_source, '') <> '' THEN
    UPDATE @AUTH@.opng_e h JOIN @AUTH@.opng s ON s.GUID = p_source
       SET h.korektaGUID = s.GUID, h.korektanrdokfin = s.nrdokfin, h.kontrGUID = s.kontrGUID,
           h.kontrsymbol = s.kontrsymbol, h.KontrNazwa = s.KontrNazwa, h.Kontrnip = s.Kontrnip,
           h.KontrAdres = s.KontrAdres,
           h.platnikGUID = s.platnikGUID, h.zmagazynu = s.domagazynu, h.domagazynu = s.zmagazynu,
           h.waluta = s.waluta, h.kurs = s.kurs, h.rodzaj_typ = 1
     WHERE h.GUID = p_guid;
    -- The correction rows, and the correction positions they give.
    CALL _ng_e_corr_fill(p_guid, p_source);
  END IF;
  CALL _ng_e_totals(p_guid, 0);
END
