CREATE OR REPLACE TRIGGER oppo_mag_ai AFTER INSERT ON oppo FOR EACH ROW
-- The movement rows of a new position: a row for the warehouse it brings
-- goods into and one for the one it takes them out of, each by what the
-- position moves (_oppo_ilosc_ruchu) and marked a receipt where its
-- quantity comes in (a correction's raised quantity goes out of its
-- receiving warehouse). The
-- routines that insert many positions at once make them for all their rows
-- in one statement (the deferral of oppo_bulk_seq: oppo_wstaw_nowe; the
-- edit copy's blank rows name no warehouse).
BEGIN
  IF IFNULL(LASTVAL(@AUTH@.oppo_bulk_seq) % 2, 0) = 0 THEN
    IF NEW.domagazynu > 0 THEN
      INSERT INTO @AUTH@.oppo_mag (guid, idntowr, magazyn, ilosc, przychod, tymczasowa)
        VALUES (NEW.GUID, NEW.IdnTowr, NEW.domagazynu, _oppo_ilosc_ruchu(NEW.rodzaj, NEW.ilosc),
                _oppo_ilosc_ruchu(NEW.rodzaj, NEW.ilosc) >= 0, NEW.tymczasowa);
    END IF;
    IF NEW.zmagazynu > 0 THEN
      INSERT INTO @AUTH@.oppo_mag (guid, idntowr, magazyn, ilosc, przychod, tymczasowa)
        VALUES (NEW.GUID, NEW.IdnTowr, NEW.zmagazynu, -_oppo_ilosc_ruchu(NEW.rodzaj, NEW.ilosc),
                _oppo_ilosc_ruchu(NEW.rodzaj, NEW.ilosc) < 0, NEW.tymczasowa);
    END IF;
  END IF;
END
