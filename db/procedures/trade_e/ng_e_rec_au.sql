CREATE OR REPLACE TRIGGER ng_e_rec_au AFTER UPDATE ON ng_e_rec FOR EACH ROW
-- What the wizard writes into a new document's record goes into the header
-- of its edit copy at once, field by field as it changes (a value the
-- record keeps leaves the header as the editor made it): the kind and its
-- type, the draft flag, the currency, the attached warehouse documents, the
-- calculation version, the issuing warehouse or cash desk (one field of the
-- record: a cash desk for the cash kinds), the receiving warehouse and the
-- counterparty with the data of its card.
BEGIN
  DECLARE v_grupa INT DEFAULT NULL;
  IF NEW.rodzaj >= 0 AND NOT (NEW.rodzaj <=> OLD.rodzaj) THEN
    UPDATE @AUTH@.opng_e SET rodzaj = NEW.rodzaj WHERE GUID = NEW.GUID;
  END IF;
  IF NOT (NEW.rodzaj_typ <=> OLD.rodzaj_typ) THEN
    UPDATE @AUTH@.opng_e SET rodzaj_typ = NEW.rodzaj_typ WHERE GUID = NEW.GUID;
  END IF;
  IF NOT (NEW.i_tymczasowa <=> OLD.i_tymczasowa) THEN
    UPDATE @AUTH@.opng_e SET tymczasowa = IF(NEW.i_tymczasowa = 1, 1, 0) WHERE GUID = NEW.GUID;
  END IF;
  IF NEW.i_waluta >= 0 AND NOT (NEW.i_waluta <=> OLD.i_waluta) THEN
    UPDATE @AUTH@.opng_e h LEFT JOIN @AUTH@.waluty w ON w.IDN = NEW.i_waluta
       SET h.waluta = NEW.i_waluta, h.WalutaSymbol = IFNULL(LEFT(w.Symbol, 5), ''), h.waluta_rozliczen = NEW.i_waluta
     WHERE h.GUID = NEW.GUID;
  END IF;
  IF NOT (NEW.i_fvrudowz <=> OLD.i_fvrudowz) THEN
    UPDATE @AUTH@.opng_e SET FVRUdoWZ = IF(NEW.i_fvrudowz = 1, 1, 0) WHERE GUID = NEW.GUID;
  END IF;
  IF NEW.i_calc_ver <> '' AND NOT (NEW.i_calc_ver <=> OLD.i_calc_ver) THEN
    UPDATE @AUTH@.opng_e SET Calc_Ver = CAST(NEW.i_calc_ver AS SIGNED) WHERE GUID = NEW.GUID;
  END IF;
  IF NEW.i_magazyn1_kasa >= 0 AND (NOT (NEW.i_magazyn1_kasa <=> OLD.i_magazyn1_kasa) OR NOT (NEW.rodzaj <=> OLD.rodzaj)) THEN
    SELECT d.grupa INTO v_grupa FROM @AUTH@.operdoc d WHERE d.rodzaj = NEW.rodzaj;
    IF v_grupa = 6 THEN
      UPDATE @AUTH@.opng_e SET nrkasy = NEW.i_magazyn1_kasa WHERE GUID = NEW.GUID;
    ELSE
      UPDATE @AUTH@.opng_e SET zmagazynu = NEW.i_magazyn1_kasa WHERE GUID = NEW.GUID;
    END IF;
  END IF;
  IF NEW.i_magazyn2 >= 0 AND NOT (NEW.i_magazyn2 <=> OLD.i_magazyn2) THEN
    UPDATE @AUTH@.opng_e SET domagazynu = NEW.i_magazyn2 WHERE GUID = NEW.GUID;
  END IF;
  IF NOT (NEW.i_kontrGUID <=> OLD.i_kontrGUID) THEN
    IF NEW.i_kontrGUID = '' THEN
      UPDATE @AUTH@.opng_e
         SET kontrGUID = '', kontrsymbol = '', KontrNazwa = '', Kontrnip = '', KontrAdres = '', platnikGUID = ''
       WHERE GUID = NEW.GUID;
    ELSE
      UPDATE @AUTH@.opng_e h JOIN @AUTH@.kontrah k ON k.GUID = NEW.i_kontrGUID
         SET h.kontrGUID = k.GUID, h.kontrsymbol = LEFT(k.symbol, 50), h.KontrNazwa = LEFT(k.nazwa, 250),
             h.Kontrnip = LEFT(k.nip, 20), h.platnikGUID = IF(k.PlatnikGUID = '', k.GUID, k.PlatnikGUID),
             h.KontrAdres = LEFT(CONCAT_WS(', ', NULLIF(TRIM(k.ulica), ''),
                                           NULLIF(TRIM(CONCAT(TRIM(k.zipcode), ' ', TRIM(k.NazwaMiasta))), '')), 250)
       WHERE h.GUID = NEW.GUID;
    END IF;
  END IF;
END
