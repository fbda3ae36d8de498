CREATE OR REPLACE TRIGGER zmpo_guard_bu BEFORE UPDATE ON zmpo FOR EACH ROW
-- A stored order line changes (every column but the realised, onward
-- ordered and packed quantities, which the saves of the documents that
-- realise the order write) only by a person the rights let change its order
-- (_zmng_guard_rights on the order's header), also the order it is moved
-- to. The owners' accounts are not held.
BEGIN
  DECLARE v_rodzaj INT DEFAULT NULL;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_idnuser VARCHAR(50);
  IF _sys_program_account() AND NOT (
            NEW.GUID <=> OLD.GUID AND NEW.idnng <=> OLD.idnng AND NEW.idntowr <=> OLD.idntowr AND
            NEW.rodzaj <=> OLD.rodzaj AND NEW.ilosc <=> OLD.ilosc AND
            NEW.terminrealizacji <=> OLD.terminrealizacji AND NEW.towrnazwa <=> OLD.towrnazwa AND
            NEW.reserve <=> OLD.reserve AND NEW.permanentne <=> OLD.permanentne AND NEW.usluga <=> OLD.usluga AND
            NEW.MagTyp <=> OLD.MagTyp AND NEW.idnmagazyn <=> OLD.idnmagazyn AND
            NEW.ilosc_pierwotna <=> OLD.ilosc_pierwotna AND NEW.wersja <=> OLD.wersja AND NEW.lp <=> OLD.lp AND
            NEW.rodzaj_typ <=> OLD.rodzaj_typ AND NEW.Tymczasowa <=> OLD.Tymczasowa AND
            NEW.towrsymb <=> OLD.towrsymb AND NEW.jednostka <=> OLD.jednostka AND
            NEW.TypSymbolow <=> OLD.TypSymbolow AND NEW.Ilosc_Zmiana <=> OLD.Ilosc_Zmiana AND
            NEW.Ilosc_ZmianaWydano <=> OLD.Ilosc_ZmianaWydano AND NEW.zwrot <=> OLD.zwrot AND
            NEW.zwrot_platny <=> OLD.zwrot_platny AND NEW.zwrot_zrealizowany <=> OLD.zwrot_zrealizowany AND
            NEW.ilosc_na_przyszlym <=> OLD.ilosc_na_przyszlym AND NEW.magazynwys <=> OLD.magazynwys AND
            NEW.cenanet <=> OLD.cenanet AND NEW.rabat <=> OLD.rabat AND NEW.kurs <=> OLD.kurs AND
            NEW.idnvat <=> OLD.idnvat AND NEW.wartnet <=> OLD.wartnet AND NEW.wartvat <=> OLD.wartvat AND
            NEW.wartbrt <=> OLD.wartbrt AND NEW.wartnetWal <=> OLD.wartnetWal AND
            NEW.wartbrtWal <=> OLD.wartbrtWal AND NEW.ilewopakowaniu <=> OLD.ilewopakowaniu AND
            NEW.waga <=> OLD.waga AND NEW.waga_jedn <=> OLD.waga_jedn AND NEW.kat0 <=> OLD.kat0 AND
            NEW.kat1 <=> OLD.kat1 AND NEW.kat2 <=> OLD.kat2 AND NEW.kat3 <=> OLD.kat3 AND NEW.kat4 <=> OLD.kat4 AND
            NEW.kat5 <=> OLD.kat5 AND NEW.kat6 <=> OLD.kat6 AND NEW.kat7 <=> OLD.kat7 AND NEW.kat8 <=> OLD.kat8 AND
            NEW.kat9 <=> OLD.kat9 AND NEW.areaGUID <=> OLD.areaGUID AND NEW.kontrGUID <=> OLD.kontrGUID AND
            NEW.idn_kontrah <=> OLD.idn_kontrah AND NEW.osobaGUID <=> OLD.osobaGUID AND
            NEW.RemoteTime <=> OLD.RemoteTime AND NEW.uwagi <=> OLD.uwagi AND NEW.info <=> OLD.info AND
            NEW.info2 <=> OLD.info2 AND NEW.info3 <=> OLD.info3 AND NEW.info4 <=> OLD.info4 AND
            NEW.recepturaGUID <=> OLD.recepturaGUID AND NEW.id_przelicznika <=> OLD.id_przelicznika AND
            NEW.opakowanie_zwrotne <=> OLD.opakowanie_zwrotne AND NEW.min_ord_quant <=> OLD.min_ord_quant AND
            NEW.CzasOczekiwania <=> OLD.CzasOczekiwania AND NEW.oplata_produktowa <=> OLD.oplata_produktowa AND
            NEW.zamowienieGUID <=> OLD.zamowienieGUID AND NEW.nr_zmiany <=> OLD.nr_zmiany AND
            NEW.nrseryjny_lista <=> OLD.nrseryjny_lista AND NEW.data_dod_1 <=> OLD.data_dod_1 AND
            NEW.data_dod_2 <=> OLD.data_dod_2 AND NEW.data_dod_3 <=> OLD.data_dod_3 AND
            NEW.komentarz <=> OLD.komentarz AND
            -- the line it was copied from counts what of that line is copied
            NEW.klon_zrodlo <=> OLD.klon_zrodlo) THEN
    SELECT rodzaj, ugrpGUID, idnuser INTO v_rodzaj, v_ugrp, v_idnuser
      FROM @AUTH@.zmng WHERE GUID = OLD.idnng ORDER BY idn LIMIT 1;
    CALL _zmng_guard_rights(OLD.idnng, IFNULL(v_rodzaj, OLD.rodzaj), v_ugrp, v_idnuser, IF(v_rodzaj IS NULL, 2, 0));
    IF NOT (NEW.idnng <=> OLD.idnng) THEN
      SET v_rodzaj = NULL;
      SELECT rodzaj, ugrpGUID, idnuser INTO v_rodzaj, v_ugrp, v_idnuser
        FROM @AUTH@.zmng WHERE GUID = NEW.idnng ORDER BY idn LIMIT 1;
      IF v_rodzaj IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia.';
      END IF;
      CALL _zmng_guard_rights(NEW.idnng, v_rodzaj, v_ugrp, v_idnuser, 0);
    END IF;
  END IF;
END
