CREATE OR REPLACE TRIGGER zmng_guard_bu BEFORE UPDATE ON zmng FOR EACH ROW
-- What the program's accounts may not change in a stored order whatever
-- statement they send:
--  - what the order holds and says (every column but those below) only by
--    a person the rights let change it (_zmng_guard_rights, on its kind and
--    on the kind it is given);
--  - its key, author and creation never; its number (nrzamw) only while
--    the server's numbering writes it (zmng_number_draw: _opng_mark_roads);
--  - its flow status only to a value of the flow statuses
--    (STATUSY_OBIEGU) whose level the session's person holds on
--    "ZM_Zamowienia_zmiana_statusu_obiegu";
--  - its status only by such a routine, or to 2 ("realised") by a
--    realising document's save when every line of its current version is
--    realised;
--  - free, since the saves of the documents that realise it count them:
--    ilepoz and ilepozzreal.
-- A server routine's road (_opng_mark_roads) lets every change through: the
-- routine checked what it writes. The owners' accounts are not held.
BEGIN
  IF _sys_program_account()
     AND NOT EXISTS (SELECT 1 FROM @AUTH@._opng_mark_roads WHERE connection_id = CONNECTION_ID() AND GUID = OLD.GUID) THEN
    IF NOT (NEW.GUID <=> OLD.GUID AND NEW.idnuser <=> OLD.idnuser AND NEW.CreatorGUID <=> OLD.CreatorGUID
            AND NEW.Create_At <=> OLD.Create_At) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Klucza i autora zamówienia nie można zmienić.';
    END IF;
    IF NOT (NEW.nrzamw <=> OLD.nrzamw) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer zamówienia nadaje serwer i nie można go zmienić.';
    END IF;
    IF NOT (NEW.status_obieg <=> OLD.status_obieg)
       AND NOT (_sys_right_level('ZM_Zamowienia_zmiana_statusu_obiegu') > 0
                AND _sys_right_level('ZM_Zamowienia_zmiana_statusu_obiegu') >=
                    IFNULL((SELECT MAX(poziom_upr) FROM @AUTH@.slowniki_pierwotne
                             WHERE Slownik_GUID = 'STATUSY_OBIEGU' AND `Value` = CAST(NEW.status_obieg AS CHAR)), 99)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do zmiany statusu obiegu zamówienia na ten status.';
    END IF;
    IF (NOT (NEW.status <=> OLD.status)
           AND NOT (NEW.status = 2 AND NOT EXISTS (SELECT 1 FROM @AUTH@.zmpo p
                                                    WHERE p.idnng = OLD.GUID AND p.wersja = OLD.wersja
                                                      AND p.zrealizowano < p.ilosc))) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Status zamówienia zmienia się tylko przez zmianę statusu w rejestrze zamówień.';
    END IF;
    IF NOT (
            NEW.rodzaj <=> OLD.rodzaj AND NEW.kontrGUID <=> OLD.kontrGUID AND NEW.nrzamwkontr <=> OLD.nrzamwkontr AND
            NEW.rodzaj_typ <=> OLD.rodzaj_typ AND NEW.wersja <=> OLD.wersja AND NEW.Tymczasowa <=> OLD.Tymczasowa AND
            NEW.RodzajDowodu <=> OLD.RodzajDowodu AND NEW.datawystaw <=> OLD.datawystaw AND
            NEW.datawplywu <=> OLD.datawplywu AND NEW.terminrealizacji <=> OLD.terminrealizacji AND
            NEW.terminrealizacji_plan <=> OLD.terminrealizacji_plan AND NEW.dataplatnosci <=> OLD.dataplatnosci AND
            NEW.idn_kontrah <=> OLD.idn_kontrah AND NEW.kontrsymbol <=> OLD.kontrsymbol AND
            NEW.platnikGUID <=> OLD.platnikGUID AND NEW.AkwizytorGUID <=> OLD.AkwizytorGUID AND
            NEW.zamawiajacy <=> OLD.zamawiajacy AND NEW.klasacenowa <=> OLD.klasacenowa AND
            NEW.Rabat <=> OLD.Rabat AND NEW.sposobplatn <=> OLD.sposobplatn AND NEW.rodzaj2 <=> OLD.rodzaj2 AND
            NEW.numer_na_trasie_zm <=> OLD.numer_na_trasie_zm AND NEW.spedycja <=> OLD.spedycja AND
            NEW.idnmagazyn <=> OLD.idnmagazyn AND NEW.magazynwys <=> OLD.magazynwys AND NEW.waluta <=> OLD.waluta AND
            NEW.kurs <=> OLD.kurs AND NEW.idn_tab_kurs <=> OLD.idn_tab_kurs AND NEW.netto <=> OLD.netto AND
            NEW.nettoWal <=> OLD.nettoWal AND NEW.brutto <=> OLD.brutto AND NEW.bruttowal <=> OLD.bruttowal AND
            NEW.rezerwacja <=> OLD.rezerwacja AND NEW.zamwpermn <=> OLD.zamwpermn AND
            NEW.permanentne_cykl <=> OLD.permanentne_cykl AND NEW.uwagi <=> OLD.uwagi AND
            NEW.warunki_dostawy <=> OLD.warunki_dostawy AND NEW.info1 <=> OLD.info1 AND NEW.info2 <=> OLD.info2 AND
            NEW.info3 <=> OLD.info3 AND NEW.info4 <=> OLD.info4 AND NEW.info5 <=> OLD.info5 AND
            NEW.info6 <=> OLD.info6 AND NEW.zlecenieGUID <=> OLD.zlecenieGUID AND
            NEW.transza_zamow <=> OLD.transza_zamow AND NEW.KatCol0 <=> OLD.KatCol0 AND
            NEW.KatCol1 <=> OLD.KatCol1 AND NEW.KatCol2 <=> OLD.KatCol2 AND NEW.KatCol3 <=> OLD.KatCol3 AND
            NEW.KatCol4 <=> OLD.KatCol4 AND NEW.lang_id <=> OLD.lang_id AND NEW.ugrpGUID <=> OLD.ugrpGUID AND
            NEW.waga <=> OLD.waga AND NEW.LabelInfo1 <=> OLD.LabelInfo1 AND NEW.LabelInfo2 <=> OLD.LabelInfo2 AND
            NEW.LabelInfo3 <=> OLD.LabelInfo3 AND NEW.LabelInfo4 <=> OLD.LabelInfo4 AND
            NEW.LabelInfo5 <=> OLD.LabelInfo5) THEN
      CALL _zmng_guard_rights(OLD.GUID, OLD.rodzaj, OLD.ugrpGUID, OLD.idnuser, 0);
      IF NOT (NEW.rodzaj <=> OLD.rodzaj AND NEW.ugrpGUID <=> OLD.ugrpGUID) THEN
        CALL _zmng_guard_rights(OLD.GUID, NEW.rodzaj, NEW.ugrpGUID, OLD.idnuser, 0);
      END IF;
    END IF;
  END IF;
END
