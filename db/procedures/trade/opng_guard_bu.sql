CREATE OR REPLACE TRIGGER opng_guard_bu BEFORE UPDATE ON opng FOR EACH ROW
-- What the program's accounts (a session's or a station's) may not change
-- in a stored document whatever statement they send, the checks the
-- windows make kept by the server:
--  - what a document holds and says (every column but those below) only
--    by a person the rights let change it (_opng_guard_rights: the kind's
--    level, own documents at level 3, the register's group rule, level 5
--    to the bin; a routine with its road open checked its own right), and
--    not of a closed period or a posted document, as
--    _opng_guard_check rules, judged on the document as it stands and as
--    it would become; a new document's placeholder ("LOCKED", deleted 1)
--    is not yet a document: made one, it is judged as a new document
--    inserted finished (_opng_guard_new: the kind's level 2, the closed
--    period, no posted mark or settlement figure; its first status marks
--    free);
--  - free, since other documents and checks write them: the settlement's
--    figures and marks (CRozliczone, CRozliczoneWal, rozliczone,
--    nierozliczony, datarozliczenia, zaplacono, Is_RO, wystawiono_note_ods, odsetki, odsetki_kredyt,
--    BlokadaDatyRozlicz, data_VAT_wg_rozlicz; the FIFO's exchange
--    difference and its hold are the document's own content, since the
--    postings take the difference: only the FIFO routines and a person
--    allowed to change the document write them), what later documents and the stock valuation
--    write (FVRUdoWZ, netto_bez_zaliczki, wartmag, ewidenc, koszt_nabycia,
--    ilepoz, ilepozzreal, objetosc, Calc_Ver), the VAT payer check
--    (validvat_date, data_weryfikacji), the registry book's numbers
--    (lp_ks_podawcza, lp_ks_podawcza_str), a correction's confirmation
--    date (korekta_data_potw), the fiscal mark (its own guard), the
--    numbers' derived columns, the key, creation and change times;
--  - the marks (status, status_obieg, statusEDI, statusEmail, statusKSeF,
--    and the transfer's status_przelewu and wyslano_przelew) and the posted mark (zaksiegowana, datadekretacji) change only while
--    a server routine that checked its right writes them (_opng_mark_roads:
--    opng_status_zmien, opng_zamknij, opng_status_edi_zmien,
--    zelto_set_status, the copy with its postings, the transfer export's
--    przelewy_oznacz, export_to_bank_2 and przelewy_status_zmien), the posted mark taken
--    back only from a document with no ledger lines (zapisy) left;
--  - the editing lock (LockFlag) of a document held by another session
--    that is still open stays: it is cleared by "Odblokuj dokument"
--    (opng_odblokuj, by the right, logged); who set each lock is noted in
--    _opng_locks when it is set.
-- The owners' accounts (_sys_program_account() false) are not held.
BEGIN
  DECLARE v_owner_session BIGINT DEFAULT NULL;
  DECLARE v_owner_connection BIGINT UNSIGNED DEFAULT NULL;
  DECLARE v_owner_run BIGINT DEFAULT NULL;
  DECLARE v_owner_at DATETIME DEFAULT NULL;
  DECLARE v_session BIGINT DEFAULT NULL;
  DECLARE v_stands INT DEFAULT 0;
  DECLARE v_road INT DEFAULT NULL;
  DECLARE v_none INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_none = 1;
  IF _sys_program_account() THEN
    SET v_stands = NOT (OLD.deleted = 1 AND OLD.nrdokfin = 'LOCKED' AND OLD.nrdokmag = 'LOCKED');
    -- What the document holds and says: every column but those listed free
    -- in the header's comment, the marks and the posted mark.
    IF NOT (
            NEW.IdnRachunku <=> OLD.IdnRachunku AND NEW.rodzaj <=> OLD.rodzaj AND
            NEW.rodzaj_typ <=> OLD.rodzaj_typ AND NEW.grupaoper <=> OLD.grupaoper AND
            NEW.gruparozrach <=> OLD.gruparozrach AND NEW.gruparozrach_wymus <=> OLD.gruparozrach_wymus AND
            NEW.symboper <=> OLD.symboper AND NEW.podrodzaj <=> OLD.podrodzaj AND NEW.nrdokfin <=> OLD.nrdokfin AND
            NEW.nrdokmag <=> OLD.nrdokmag AND NEW.nrdokkas <=> OLD.nrdokkas AND NEW.nrraportu <=> OLD.nrraportu AND
            NEW.nrzamw <=> OLD.nrzamw AND NEW.nrwewn <=> OLD.nrwewn AND NEW.nrzamwkontr <=> OLD.nrzamwkontr AND
            NEW.nrkasy <=> OLD.nrkasy AND NEW.numer_na_trasie <=> OLD.numer_na_trasie AND
            NEW.korektanrdokfin <=> OLD.korektanrdokfin AND NEW.korektaGUID <=> OLD.korektaGUID AND
            NEW.korektadata <=> OLD.korektadata AND NEW.RokKorekty <=> OLD.RokKorekty AND
            NEW.datawystaw <=> OLD.datawystaw AND NEW.datasprzed <=> OLD.datasprzed AND
            NEW.datawplywu <=> OLD.datawplywu AND NEW.datawplywu_rzeczywista <=> OLD.datawplywu_rzeczywista AND
            NEW.dataplatnosci <=> OLD.dataplatnosci AND
            NEW.dataplatnosci_oczekiwana <=> OLD.dataplatnosci_oczekiwana AND NEW.data_vat <=> OLD.data_vat AND
            NEW.data_dowodu <=> OLD.data_dowodu AND NEW.datawaluty <=> OLD.datawaluty AND
            NEW.terminrealizacji <=> OLD.terminrealizacji AND NEW.termin_waznosci <=> OLD.termin_waznosci AND
            NEW.data_wz <=> OLD.data_wz AND NEW.kontrGUID <=> OLD.kontrGUID AND NEW.kontridn <=> OLD.kontridn AND
            NEW.idn_kontrah <=> OLD.idn_kontrah AND NEW.kontrsymbol <=> OLD.kontrsymbol AND
            NEW.KontrNazwa <=> OLD.KontrNazwa AND NEW.KontrAdres <=> OLD.KontrAdres AND
            NEW.Kontrnip <=> OLD.Kontrnip AND NEW.kontrpodzialnip <=> OLD.kontrpodzialnip AND
            NEW.kontrklasacenowa <=> OLD.kontrklasacenowa AND NEW.kontrrabat <=> OLD.kontrrabat AND
            NEW.kontrupowaznienie <=> OLD.kontrupowaznienie AND NEW.platnikGUID <=> OLD.platnikGUID AND
            NEW.platniknip <=> OLD.platniknip AND NEW.faktura_na_platnika <=> OLD.faktura_na_platnika AND
            NEW.dostawcaGUID <=> OLD.dostawcaGUID AND NEW.zamawiajacy <=> OLD.zamawiajacy AND
            NEW.odbierajacy <=> OLD.odbierajacy AND NEW.AkwizytorGUID <=> OLD.AkwizytorGUID AND
            NEW.osobaGUID <=> OLD.osobaGUID AND NEW.ugrpGUID <=> OLD.ugrpGUID AND NEW.areaGUID <=> OLD.areaGUID AND
            NEW.zmagazynu <=> OLD.zmagazynu AND NEW.domagazynu <=> OLD.domagazynu AND
            NEW.idnmagazyn <=> OLD.idnmagazyn AND NEW.magazynwys <=> OLD.magazynwys AND
            NEW.MagazynWys2 <=> OLD.MagazynWys2 AND NEW.waluta <=> OLD.waluta AND
            NEW.WalutaSymbol <=> OLD.WalutaSymbol AND NEW.kurs <=> OLD.kurs AND
            NEW.kurs_rozliczen <=> OLD.kurs_rozliczen AND NEW.waluta_rozliczen <=> OLD.waluta_rozliczen AND
            NEW.roznica_kursowa_fifo <=> OLD.roznica_kursowa_fifo AND NEW.blokada_fifo <=> OLD.blokada_fifo AND
            NEW.Idn_tab_kurs <=> OLD.Idn_tab_kurs AND NEW.tabela_kursow <=> OLD.tabela_kursow AND
            NEW.roznice_kursowe <=> OLD.roznice_kursowe AND NEW.netto <=> OLD.netto AND NEW.vat <=> OLD.vat AND
            NEW.brutto <=> OLD.brutto AND NEW.nettowal <=> OLD.nettowal AND NEW.vatWal <=> OLD.vatWal AND
            NEW.BruttoWal <=> OLD.BruttoWal AND NEW.bezodliczen <=> OLD.bezodliczen AND
            NEW.nettodorozrach <=> OLD.nettodorozrach AND NEW.wartclo <=> OLD.wartclo AND
            NEW.CKwota <=> OLD.CKwota AND NEW.CKwotaWal <=> OLD.CKwotaWal AND
            NEW.akcept_platn_kwota <=> OLD.akcept_platn_kwota AND NEW.Przeliczenie_B_N <=> OLD.Przeliczenie_B_N AND
            NEW.blokada_przeliczenia_tab_vat <=> OLD.blokada_przeliczenia_tab_vat AND NEW.RV_Id <=> OLD.RV_Id AND
            NEW.sposobplatn <=> OLD.sposobplatn AND NEW.nazwaplatnosci <=> OLD.nazwaplatnosci AND
            NEW.rodzajplatnosci <=> OLD.rodzajplatnosci AND NEW.rozrachunek <=> OLD.rozrachunek AND
            NEW.split_payment <=> OLD.split_payment AND NEW.status_opis <=> OLD.status_opis AND
            NEW.deleted <=> OLD.deleted AND NEW.tymczasowa <=> OLD.tymczasowa AND NEW.Wersja <=> OLD.Wersja AND
            NEW.wzordekr <=> OLD.wzordekr AND NEW.kontofk <=> OLD.kontofk AND NEW.kontofk2 <=> OLD.kontofk2 AND
            NEW.RodzajDowodu <=> OLD.RodzajDowodu AND NEW.dzial <=> OLD.dzial AND NEW.Wydzial <=> OLD.Wydzial AND
            NEW.idnuser <=> OLD.idnuser AND NEW.opis <=> OLD.opis AND NEW.dotyczy <=> OLD.dotyczy AND
            NEW.uwagi <=> OLD.uwagi AND NEW.uwagi2 <=> OLD.uwagi2 AND NEW.info <=> OLD.info AND
            NEW.info1 <=> OLD.info1 AND NEW.info2 <=> OLD.info2 AND NEW.info3 <=> OLD.info3 AND
            NEW.info4 <=> OLD.info4 AND NEW.info5 <=> OLD.info5 AND NEW.info6 <=> OLD.info6 AND
            NEW.kat0 <=> OLD.kat0 AND NEW.kat1 <=> OLD.kat1 AND NEW.kat2 <=> OLD.kat2 AND NEW.kat3 <=> OLD.kat3 AND
            NEW.kat4 <=> OLD.kat4 AND NEW.kat5 <=> OLD.kat5 AND NEW.kat6 <=> OLD.kat6 AND NEW.kat7 <=> OLD.kat7 AND
            NEW.kat8 <=> OLD.kat8 AND NEW.kat9 <=> OLD.kat9 AND NEW.katcol0 <=> OLD.katcol0 AND
            NEW.katcol1 <=> OLD.katcol1 AND NEW.katcol2 <=> OLD.katcol2 AND NEW.katcol3 <=> OLD.katcol3 AND
            NEW.katcol4 <=> OLD.katcol4 AND NEW.KatCol <=> OLD.KatCol AND NEW.LabelInfo1 <=> OLD.LabelInfo1 AND
            NEW.klasacenowa <=> OLD.klasacenowa AND NEW.GLN <=> OLD.GLN AND
            NEW.EDI_Seller_CodeByBuyer <=> OLD.EDI_Seller_CodeByBuyer AND NEW.jpkgtu <=> OLD.jpkgtu AND
            NEW.jpkflags <=> OLD.jpkflags AND NEW.jpkTyp <=> OLD.jpkTyp AND NEW.TypSymbolow <=> OLD.TypSymbolow AND
            NEW.spedycja <=> OLD.spedycja AND NEW.nr_list_przewozowy <=> OLD.nr_list_przewozowy AND
            NEW.nr_zlecenia <=> OLD.nr_zlecenia AND NEW.zlecenieGUID <=> OLD.zlecenieGUID AND
            NEW.wyjazdGUID <=> OLD.wyjazdGUID AND NEW.zamowienieGUID <=> OLD.zamowienieGUID AND
            NEW.GUIDzm <=> OLD.GUIDzm AND NEW.TerminRealizacji_h <=> OLD.TerminRealizacji_h AND
            NEW.ilosc_opak <=> OLD.ilosc_opak AND NEW.waga <=> OLD.waga AND
            NEW.kancelaria_kierunek <=> OLD.kancelaria_kierunek AND NEW.ubezpieczyciel <=> OLD.ubezpieczyciel AND
            NEW.umowa_od <=> OLD.umowa_od AND NEW.umowa_do <=> OLD.umowa_do AND
            NEW.przelew_przez <=> OLD.przelew_przez AND NEW.rachbank <=> OLD.rachbank AND
            NEW.samofakturowanie <=> OLD.samofakturowanie AND NEW.ryczalt_stawka <=> OLD.ryczalt_stawka AND
            NEW.wysylacFVviaMail <=> OLD.wysylacFVviaMail AND NEW.pozycjawyciagu <=> OLD.pozycjawyciagu AND
            NEW.podpozycja <=> OLD.podpozycja AND NEW.GUID_zewn <=> OLD.GUID_zewn AND
            NEW.To_RK <=> OLD.To_RK AND NEW.wymiar_xyz <=> OLD.wymiar_xyz AND NEW.lang_id <=> OLD.lang_id AND
            NEW.sr_opoznienie <=> OLD.sr_opoznienie AND NEW.tabwartnetto1 <=> OLD.tabwartnetto1 AND
            NEW.tabwartnetto2 <=> OLD.tabwartnetto2 AND NEW.tabwartnetto3 <=> OLD.tabwartnetto3 AND
            NEW.tabwartnetto4 <=> OLD.tabwartnetto4 AND NEW.tabwartnetto5 <=> OLD.tabwartnetto5 AND
            NEW.tabwartnetto6 <=> OLD.tabwartnetto6 AND NEW.tabwartnetto7 <=> OLD.tabwartnetto7 AND
            NEW.tabwartnetto8 <=> OLD.tabwartnetto8 AND NEW.tabwartnetto9 <=> OLD.tabwartnetto9 AND
            NEW.tabwartnetto10 <=> OLD.tabwartnetto10 AND NEW.tabwartnetto11 <=> OLD.tabwartnetto11 AND
            NEW.tabwartnetto12 <=> OLD.tabwartnetto12 AND NEW.tabwartnetto13 <=> OLD.tabwartnetto13 AND
            NEW.tabwartnetto14 <=> OLD.tabwartnetto14 AND NEW.tabwartvat1 <=> OLD.tabwartvat1 AND
            NEW.tabwartvat2 <=> OLD.tabwartvat2 AND NEW.tabwartvat3 <=> OLD.tabwartvat3 AND
            NEW.tabwartvat4 <=> OLD.tabwartvat4 AND NEW.tabwartvat5 <=> OLD.tabwartvat5 AND
            NEW.tabwartvat6 <=> OLD.tabwartvat6 AND NEW.tabwartvat7 <=> OLD.tabwartvat7 AND
            NEW.tabwartvat8 <=> OLD.tabwartvat8 AND NEW.tabwartvat9 <=> OLD.tabwartvat9 AND
            NEW.tabwartvat10 <=> OLD.tabwartvat10 AND NEW.tabwartvat11 <=> OLD.tabwartvat11 AND
            NEW.tabwartvat12 <=> OLD.tabwartvat12 AND NEW.tabwartbrutto1 <=> OLD.tabwartbrutto1 AND
            NEW.tabwartbrutto2 <=> OLD.tabwartbrutto2 AND NEW.tabwartbrutto3 <=> OLD.tabwartbrutto3 AND
            NEW.tabwartbrutto4 <=> OLD.tabwartbrutto4 AND NEW.tabwartbrutto5 <=> OLD.tabwartbrutto5 AND
            NEW.tabwartbrutto6 <=> OLD.tabwartbrutto6 AND NEW.tabwartbrutto7 <=> OLD.tabwartbrutto7 AND
            NEW.tabwartbrutto8 <=> OLD.tabwartbrutto8 AND NEW.tabwartbrutto9 <=> OLD.tabwartbrutto9 AND
            NEW.tabwartbrutto10 <=> OLD.tabwartbrutto10 AND NEW.tabwartbrutto11 <=> OLD.tabwartbrutto11 AND
            NEW.tabwartbrutto12 <=> OLD.tabwartbrutto12 AND NEW.tabwartbrutto13 <=> OLD.tabwartbrutto13 AND
            NEW.tabwartbrutto14 <=> OLD.tabwartbrutto14 AND NEW.CWN <=> OLD.CWN AND NEW.rodzaj2 <=> OLD.rodzaj2 AND
            NEW.symbol_produktu <=> OLD.symbol_produktu AND NEW.kolumnaKPR <=> OLD.kolumnaKPR AND
            NEW.korektatytulem <=> OLD.korektatytulem AND
            NEW.vat_bez_odliczenia_paliwo <=> OLD.vat_bez_odliczenia_paliwo AND
            NEW.vat_bez_odliczenia_pojazd <=> OLD.vat_bez_odliczenia_pojazd AND NEW.odpowiada <=> OLD.odpowiada AND
            NEW.warunki_dostawy <=> OLD.warunki_dostawy AND NEW.warunki_dostawy_2 <=> OLD.warunki_dostawy_2 AND
            NEW.NrFVWewn <=> OLD.NrFVWewn AND NEW.usluga_ciagla <=> OLD.usluga_ciagla AND
            NEW.ogk_GUID <=> OLD.ogk_GUID) THEN
      -- The document as it stands is judged with its posted mark, as it
      -- would become without: where its kind, dates and direction stay,
      -- both come to the same closed-period question, whose answer the
      -- first already holds (a change of its numbers or amounts asks once).
      IF v_stands THEN
        CALL _opng_guard_check(OLD.zaksiegowana, OLD.rodzaj, OLD.datawystaw, OLD.datasprzed, OLD.datawplywu,
                               OLD.kancelaria_kierunek);
        -- Who may change it: the rights of its kind and the register's group
        -- rule, judged on the document as it stands (and on its new kind),
        -- unless a routine that checked its own right writes it.
        SET v_road = EXISTS (SELECT 1 FROM @AUTH@._opng_mark_roads
                              WHERE connection_id = CONNECTION_ID() AND GUID = OLD.GUID);
        IF NOT v_road THEN
          CALL _opng_guard_rights(OLD.GUID, OLD.rodzaj, OLD.ugrpGUID, OLD.idnuser, NOT (NEW.deleted <=> OLD.deleted));
          IF NOT (NEW.rodzaj <=> OLD.rodzaj) THEN
            CALL _opng_guard_rights(OLD.GUID, NEW.rodzaj, OLD.ugrpGUID, OLD.idnuser, 0);
          END IF;
        END IF;
      END IF;
      IF NOT v_stands AND NOT (NEW.deleted = 1 AND NEW.nrdokfin = 'LOCKED' AND NEW.nrdokmag = 'LOCKED') THEN
        -- A placeholder made a document is a new document entered, judged
        -- as one inserted finished (its first status marks stay free).
        CALL _opng_guard_new(NEW.GUID, NEW.rodzaj, NEW.datawystaw, NEW.datasprzed, NEW.datawplywu,
                             NEW.kancelaria_kierunek, 0,
                             NOT (NEW.zaksiegowana = 0 AND IFNULL(YEAR(NEW.datadekretacji), 0) < 1900),
                             NOT (NEW.CRozliczone = 0 AND NEW.CRozliczoneWal = 0 AND NEW.rozliczone = 0
                                  AND IFNULL(YEAR(NEW.datarozliczenia), 0) < 1900 AND NEW.odsetki = 0
                                  AND NEW.odsetki_kredyt = 0 AND NEW.wystawiono_note_ods = 0 AND NEW.Is_RO = 0));
      ELSEIF NOT (NEW.deleted = 1 AND NEW.nrdokfin = 'LOCKED' AND NEW.nrdokmag = 'LOCKED')
         AND NOT (v_stands AND NEW.rodzaj <=> OLD.rodzaj AND NEW.datawystaw <=> OLD.datawystaw
                  AND NEW.datasprzed <=> OLD.datasprzed AND NEW.datawplywu <=> OLD.datawplywu
                  AND NEW.kancelaria_kierunek <=> OLD.kancelaria_kierunek) THEN
        CALL _opng_guard_check(0, NEW.rodzaj, NEW.datawystaw, NEW.datasprzed, NEW.datawplywu,
                               NEW.kancelaria_kierunek);
      END IF;
    END IF;
    -- The marks and the posted mark of a stored document change only while
    -- a server routine that checked its own right writes them
    -- (_opng_mark_roads); a new document's placeholder takes its first ones.
    IF NOT (NEW.status <=> OLD.status AND NEW.status_obieg <=> OLD.status_obieg AND NEW.statusEDI <=> OLD.statusEDI
            AND NEW.statusEmail <=> OLD.statusEmail AND NEW.statusKSeF <=> OLD.statusKSeF
            AND NEW.status_przelewu <=> OLD.status_przelewu AND NEW.wyslano_przelew <=> OLD.wyslano_przelew
            AND NEW.zaksiegowana <=> OLD.zaksiegowana AND NEW.datadekretacji <=> OLD.datadekretacji) THEN
      IF v_stands AND NOT IFNULL(v_road, EXISTS (SELECT 1 FROM @AUTH@._opng_mark_roads
                                                  WHERE connection_id = CONNECTION_ID() AND GUID = OLD.GUID)) THEN
        IF NEW.zaksiegowana <=> OLD.zaksiegowana AND NEW.datadekretacji <=> OLD.datadekretacji THEN
          SIGNAL SQLSTATE '45000'
            SET MESSAGE_TEXT = 'Status dokumentu zmienia się tylko poleceniem zmiany statusu (z jego uprawnieniem).';
        ELSE
          SIGNAL SQLSTATE '45000'
            SET MESSAGE_TEXT = 'Znacznik zadekretowania ustawia i zdejmuje tylko dekretacja dokumentu (z jej uprawnieniem).';
        END IF;
      END IF;
    END IF;
    IF OLD.zaksiegowana <> 0 AND NEW.zaksiegowana = 0
       AND EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE idnoper = OLD.GUID) THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Dokument ma zapisy księgowe: znacznika zadekretowania nie można zdjąć.';
    END IF;
  END IF;
  IF NOT (NEW.LockFlag <=> OLD.LockFlag) THEN
    -- The holder is read by the lock row's key only while a lock stands,
    -- and who this session is only when another connection holds it:
    -- reads in a trigger lock what they read, so a save that clears its
    -- own lock reads nothing but its own document's row.
    IF IFNULL(YEAR(OLD.LockFlag), 0) > 0 AND _sys_program_account() THEN
      SELECT session_idn, connection_id, server_run, locked_at
        INTO v_owner_session, v_owner_connection, v_owner_run, v_owner_at
        FROM @AUTH@._opng_locks WHERE GUID = OLD.GUID;
      IF v_owner_connection IS NOT NULL AND v_owner_connection <> CONNECTION_ID() THEN
        SET v_session = _ng_e_session();
        IF NOT (v_owner_session IS NOT NULL AND v_owner_session <=> v_session)
           AND _opng_placeholder_alive(v_owner_session, v_owner_connection, v_owner_run, v_owner_at) THEN
          SIGNAL SQLSTATE '45000'
            SET MESSAGE_TEXT = 'Dokument jest zablokowany przez innego użytkownika: blokadę zdejmuje "Odblokuj dokument".';
        END IF;
      END IF;
    END IF;
    -- A lock taken notes its holder; a lock cleared leaves the note, which
    -- counts only while a lock stands and is replaced by the next one, so
    -- clearing writes nothing and no statement deletes a missing row (in a
    -- session's REPEATABLE READ that would hold the gap where another
    -- station notes its lock).
    IF IFNULL(YEAR(NEW.LockFlag), 0) > 0 THEN
      REPLACE INTO @AUTH@._opng_locks (GUID, session_idn, connection_id, server_run, locked_at)
        VALUES (NEW.GUID, IFNULL(v_session, _ng_e_session()), CONNECTION_ID(),
                IFNULL((SELECT run_key FROM @AUTH@._server_run WHERE id = 1), 0), _sys_now());
    END IF;
  END IF;
END
