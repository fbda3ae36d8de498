CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW v_opng_rejestr AS
  -- The operations register: one row per sales, purchase, warehouse and
  -- other document of opng with the names of its warehouses, currency,
  -- payment, department, flow status and access group, and its computed
  -- values. The rows are those the session's person may see: an
  -- administrator every document, another person the documents of his user
  -- groups; a connection without a logged session of the program sees
  -- none; documents whose temporariness is 2 or more (documents being
  -- built) are never listed. Profit, margin and evidence value are 0 for a
  -- person whose level of "Pole_Zysk_visible" is 0. The person, his
  -- administrator flag and his level are read once per statement (the
  -- one-row derived table); the header rows come from the logon schema's
  -- view of opng, where no temporary table of a session stands in.
  -- The LIMITs keep the one-row table materialised: merged into the outer
  -- statement its functions were called again for every row. It also holds
  -- the bookkeeping year of the category names, whether documents keep
  -- linked addresses and the dictionaries' names of the keys a document
  -- leaves unset.
  SELECT '0' AS Checked, O.idn, O.GUID, O.rodzaj, O.rodzaj_typ, O.grupaoper, O.status, O.status_obieg,
         O.tymczasowa, O.zaksiegowana, O.FVRUdoWZ AS fvrudowz,
         -- 1 for a goods note marked as one no invoice is to take over.
         IF(O.rodzaj IN (10, 12) AND EXISTS (SELECT 1 FROM @AUTH@.oppo Pn WHERE Pn.GUIDNg = O.GUID
                                                AND Pn.idnwz_guid = 'niefakturowana'), 1, -1) AS niefakturowana,
         O.Calc_Ver, O.deleted,
         O.LockFlag, O.`localtime`, O.kontrGUID, O.platnikGUID, O.kontrsymbol AS KontrSymbol,
         LEFT(O.KontrNazwa, 50) AS Kontrahent, O.Kontrnip AS nip, O.kontrpodzialnip, O.nrdokfin, O.nrdokmag,
         O.nrwewn, O.datawystaw, O.datasprzed, O.datawplywu, O.data_vat, O.dataplatnosci,
         O.dataplatnosci_oczekiwana, O.datarozliczenia, O.zmagazynu, O.domagazynu,
         -- The names from the small dictionaries (warehouses, currencies,
         -- payments, departments, cash desks, banks, accounts, kinds' types,
         -- price classes, VAT registers) and the agent's symbol: each a
         -- subquery by the table's unique key, which the statement caches by
         -- its key values, so a name is read once per key. Joined, every
         -- document went through each of these tables (about a third of the
         -- whole read). Where a document leaves the key unset (0, -1 for the
         -- categories, '' for the agent) the name is the one-row table's,
         -- asked once for that key by the same subquery: comparing the key
         -- costs less than asking the cache for every document.
         IF(O.zmagazynu = 0, s.magazyn0,
            (SELECT M1.Opis FROM Magazyny M1 WHERE M1.IdnMagazynu = O.zmagazynu)) AS zmagazynuStr,
         IF(O.domagazynu = 0, s.magazyn0,
            (SELECT M2.Opis FROM Magazyny M2 WHERE M2.IdnMagazynu = O.domagazynu)) AS domagazynuStr, O.waluta,
         IF(O.waluta = 0, s.waluta0, (SELECT W.Symbol FROM waluty W WHERE W.IDN = O.waluta)) AS SymbolWaluty, O.kurs,
         IF(O.tabwartnetto13 <> 0, O.netto - O.tabwartnetto13, O.netto) AS netto, O.vat,
         IF(O.rodzaj IN (33, 35), 0, O.brutto) AS brutto,
         -- The evidence value is the document's own, else the stock value
         -- its save gave it (what its goods cost); profit and margin are a
         -- sale's only (a sale kind, a goods issue or an internal issue).
         CAST(IF(s.zysk_wolno = 0, 0, IF(O.rodzaj IN (14, 15), -1, 1) * IF(O.ewidenc <> 0, O.ewidenc, O.wartmag))
              AS DECIMAL(19, 2)) AS ewidenc,
         IF(s.zysk_wolno = 0, 0,
            ROUND(IF(O.grupaoper = 0 OR O.rodzaj IN (10, 11),
                     IF(O.netto_bez_zaliczki > 0, O.netto_bez_zaliczki - IF(O.ewidenc <> 0, O.ewidenc, O.wartmag),
                        O.netto_bez_zaliczki + ABS(IF(O.ewidenc <> 0, O.ewidenc, O.wartmag))), 0), 2)) AS Zysk,
         IF(s.zysk_wolno = 0 OR O.netto_bez_zaliczki = 0 OR NOT (O.grupaoper = 0 OR O.rodzaj IN (10, 11)), 0,
            ROUND((O.netto_bez_zaliczki - IF(O.ewidenc <> 0, O.ewidenc, O.wartmag)) * 100 / O.netto_bez_zaliczki, 2))
           AS Marza,
         IF(O.tabwartnetto13 = 0, O.bezodliczen, O.tabwartnetto13) AS bezodliczen, O.zaplacono,
         IF(O.rozrachunek = 1, IF(O.CWN <> 0, O.CKwota, -O.CKwota) - O.CRozliczone, 0) AS CPozostalo,
         IF(O.kurs > 0, IF(O.BruttoWal <> 0, O.BruttoWal, O.brutto / O.kurs), O.brutto) AS BruttoWal,
         O.nettowal AS NettoWal, O.netto_bez_zaliczki, O.koszt_nabycia,
         O.tabwartnetto1, O.tabwartnetto2, O.tabwartnetto3, O.tabwartnetto4,
         O.tabwartvat1, O.tabwartvat2, O.tabwartvat3, O.tabwartvat4,
         O.tabwartbrutto1, O.tabwartbrutto2, O.tabwartbrutto3, O.tabwartbrutto4,
         O.sposobplatn,
         IF(O.sposobplatn = 0, s.platnosc0, (SELECT P.nazwa FROM platnosc P WHERE P.idn = O.sposobplatn))
           AS nazwaplatnosci,
         IF(O.sposobplatn = 0, s.platnosc0_rodzaj, (SELECT P.rodzaj FROM platnosc P WHERE P.idn = O.sposobplatn))
           AS rodzajplatnosci, O.rozrachunek,
         SP.DisplayValue AS status_obiegu, O.status_opis, O.wzordekr, O.kontofk, O.dzial,
         LEFT(IF(O.dzial = 0, s.dzial0, (SELECT D.opis FROM dzialy D WHERE D.idn = O.dzial)), 15) AS NazwaDzialu,
         LEFT(IF(O.nrkasy = 0, s.kasa0, (SELECT S.NazwaBanku FROM banki S WHERE S.Idn = O.nrkasy)), 20) AS NazwaKasy,
         O.nrkasy, O.ugrpGUID,
         -- The access group's name, asked once per group (the statement's
         -- cache of the subquery): joined, every document went through a
         -- join buffer of the group table's rows.
         (SELECT OO.nazwisko FROM @AUTH@.osoby OO WHERE OO.GUID = O.ugrpGUID ORDER BY OO.idn LIMIT 1) AS GrupaDostep, O.wyjazdGUID,
         -- The internal number of the document's trip, as the person's
         -- groups see the trips; asked only for a document that has one.
         IF(O.wyjazdGUID = '', '',
            IFNULL((SELECT Sp.nrwewn FROM v_crm_spedycje Sp WHERE Sp.GUID = O.wyjazdGUID LIMIT 1), '')) AS Wyjazd, O.paragon_printed, K.wysylacFVviaMail,
         O.lp_ks_podawcza_str, O.ilepoz, O.idnuser, LEFT(O.uwagi, 250) AS uwagi,
         LEFT(O.dotyczy, 40) AS Dotyczy, O.opis, O.korektaGUID, O.korektanrdokfin, O.korektadata,
         O.statusKSeF, O.split_payment,
         -- The category values by their names of the bookkeeping year (or
         -- of every year); katcol_0 .. katcol_4 the document's own keys.
         IFNULL(IF(O.katcol0 = -1, s.katcol0_brak,
                   (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 1 AND C.klucz = O.katcol0
                       AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1)), '') AS katcol0,
         IFNULL(IF(O.katcol1 = -1, s.katcol1_brak,
                   (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 2 AND C.klucz = O.katcol1
                       AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1)), '') AS katcol1,
         IFNULL(IF(O.katcol2 = -1, s.katcol2_brak,
                   (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 3 AND C.klucz = O.katcol2
                       AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1)), '') AS katcol2,
         IFNULL(IF(O.katcol3 = -1, s.katcol3_brak,
                   (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 4 AND C.klucz = O.katcol3
                       AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1)), '') AS katcol3,
         IFNULL(IF(O.katcol4 = -1, s.katcol4_brak,
                   (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 5 AND C.klucz = O.katcol4
                       AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1)), '') AS katcol4,
         O.katcol0 AS katcol_0, O.katcol1 AS katcol_1, O.katcol2 AS katcol_2, O.katcol3 AS katcol_3,
         O.katcol4 AS katcol_4,
         -- The number of files attached to the document, as the triggers of
         -- dokumenty keep it per document.
         CAST(IFNULL(VO.ile_dok, 0) AS DOUBLE) AS IleDoc,
         -- Addresses: with the database's "DOC_with_AdrLink" on, those linked
         -- to the document (delivery, receipt, payer, counterparty); else
         -- the payer card's street and address.
         IF(s.adr_link, _opng_adres_link(O.GUID, 'Dost', 'ADR_P'), '') AS Adres_D,
         IF(s.adr_link, _opng_adres_link(O.GUID, 'Odbior', 'ADR_P'), '') AS Adres_OD,
         IF(s.adr_link, _opng_adres_link(O.GUID, 'Plat', 'ADR_P'), '') AS Adres_P,
         IF(s.adr_link, _opng_adres_link(O.GUID, 'Kontr', 'UM_N'), IFNULL(K.ulica, '')) AS Adres,
         IF(s.adr_link, _opng_adres_link(O.GUID, 'Kontr', 'ADR_P'),
            IFNULL(CONCAT(K.ulica, ', ', K.zipcode, ' ', K.NazwaMiasta), '')) AS Adres_K,
         -- The e-mail address invoices go to, for a payer who takes them so.
         IF(IFNULL(K.wysylacFVviaMail, 0) <> 0,
            IFNULL((SELECT LEFT(Ct.adres, 250) FROM @AUTH@.kontakty Ct
                     WHERE Ct.kontrGUID = O.kontrGUID AND Ct.typ_medium = 3 AND Ct.rodzaj = 0
                     ORDER BY Ct.idn LIMIT 1), ''), '') AS email_eFaktura,
         O.AkwizytorGUID, O.RV_Id, O.RodzajDowodu, O.statusEDI, O.statusEmail, O.areaGUID,
         O.zlecenieGUID, O.osobaGUID, O.odpowiada, O.symboper AS kosztZabudzet, O.validvat_date,
         -- The document's last VAT-payer check as the activity log keeps it
         -- (place 2000, action 300; the newest entry's key kept per document
         -- by the log's triggers): the day and the start of its answer.
         IFNULL(CONCAT(LEFT(L.czas, 10), ' ',
                       SUBSTRING(IF(L.compressed, CONVERT(UNCOMPRESS(L.info) USING cp1250), L.info), 18, 44)), '')
           AS validvat_dateStr,
         -- The payer card's own data and the header's further columns.
         K.odp_za_zam, K.nr_umowy, K.pesel, K.samofakturowanie, K.numer_na_trasie, K.extraA,
         K.stawkaPodatkuDzialGosp, K.zatrudnienie, K.analityka AS Analityka, K.opis_dzialalnosci, K.platnik,
         K.vat AS platnikPodatkuVat, K.TreeNode AS TreeNodeK, K.uwagi AS UwagiKontrah,
         LEFT(K.symbol, 38) AS SymbolPlatnika, LEFT(K.nazwa, 250) AS NazwaPlatnika, K.nip AS platniknip,
         (SELECT Mi.IdnKraju FROM Miasta Mi WHERE Mi.NazwaMiasta = K.NazwaMiasta ORDER BY Mi.idn LIMIT 1) AS idnkraju,
         -- The counterparty's REGON: the payer card's when the counterparty
         -- pays (the keys equal in their collation name one card), else its
         -- own card's.
         IF(O.kontrGUID = O.platnikGUID, K.regon, Kr.regon) AS regon,
         IFNULL(IF(O.AkwizytorGUID = '', s.akwizytor0,
                   (SELECT Ak.symbol FROM @AUTH@.kontrah Ak WHERE Ak.GUID = O.AkwizytorGUID)), '') AS AkwizytorSymb,
         CAST(NULL AS SIGNED) AS poletechniczne, '' AS NumeryZamowien, '.' AS Rewir_Nazwa, '' AS atesty,
         CAST(0.0 AS DOUBLE) AS koszt_sprzedazy, '' AS AreaOpis,
         O.status_przelewu, O.ryczalt_stawka, O.datawaluty, O.Is_RO, O.datawplywu_rzeczywista,
         O.vat_bez_odliczenia_paliwo, O.vat_bez_odliczenia_pojazd, O.waluta_rozliczen, O.nrdokkas, O.nrraportu,
         O.CKwotaWal, O.CRozliczoneWal, O.tabela_kursow, O.idn_tab_kurs, O.jpkgtu, O.jpkflags, O.info1, O.info2,
         LEFT(O.info1, 250) AS info1s, LEFT(O.info2, 250) AS info2s, LEFT(O.info3, 250) AS info3s,
         LEFT(O.info4, 250) AS info4s, LEFT(O.info5, 250) AS info5s, LEFT(O.info6, 250) AS info6s,
         O.symbol_produktu, O.kolumnaKPR, O.waga, O.kontrrabat, O.kontofk2, O.kontridn, O.datadekretacji,
         O.pozycjawyciagu, O.nr_list_przewozowy,
         O.tabwartnetto5, O.tabwartnetto6, O.tabwartnetto7, O.tabwartnetto8, O.tabwartnetto9, O.tabwartnetto10, O.tabwartnetto11, O.tabwartnetto12, O.tabwartnetto13, O.tabwartnetto14,
         O.tabwartvat7, O.tabwartvat8, O.tabwartvat9, O.tabwartvat10, O.tabwartvat11, O.tabwartvat12,
         O.tabwartbrutto7, O.tabwartbrutto8, O.tabwartbrutto9, O.tabwartbrutto10, O.tabwartbrutto11, O.tabwartbrutto12,
         -- The transfer's bank account, or "brak" for no transfer.
         IF(O.wyslano_przelew <> 0, IFNULL((SELECT CONCAT(Bn.NazwaKonta, ' ', Bn.NazwaBanku, ' ', Bn.Konto) FROM banki Bn
                                            WHERE Bn.Idn = O.wyslano_przelew), ''), 'brak')
           AS przelew_przez,
         IFNULL(IF(O.IdnRachunku = 0, s.rachunek0,
                   (SELECT CONCAT(Rb.NazwaKonta, ' ', Rb.NrRachunku) FROM @AUTH@.rachbankowe Rb WHERE Rb.idn = O.IdnRachunku)),
                '') AS rachbank,
         IF(O.IdnRachunku > 0, IFNULL((SELECT Wb.Symbol FROM @AUTH@.rachbankowe Rb JOIN @AUTH@.waluty Wb ON Wb.IDN = Rb.waluta
                                         WHERE Rb.idn = O.IdnRachunku), ''), 'Brak rach.') AS SymbolWalutyRachBank,
         -- The volume of the positions: their quantities by their goods'
         -- volume, as their triggers keep it per document.
         CAST(IFNULL(VO.objetosc, 0) AS DOUBLE) AS objetosc,
         IFNULL((SELECT Sk.DisplayValue FROM slowniki_pierwotne Sk
                  WHERE Sk.Slownik_GUID = 'STATUSY_KSef' AND Sk.`Value` = O.statusKSeF LIMIT 1), '') AS statusKSeFStr,
         IFNULL((SELECT Se.DisplayValue FROM slowniki_pierwotne Se
                  WHERE Se.Slownik_GUID = 'Status_EDI' AND Se.`Value` = O.statusEDI LIMIT 1), '') AS statusEDD,
         (SELECT Zl.nr_zlecenia FROM zlec Zl WHERE Zl.GUID = O.zlecenieGUID LIMIT 1) AS nr_zlecenia,
         IF(O.waluta_rozliczen = 0, s.waluta0, (SELECT WR.Symbol FROM waluty WR WHERE WR.IDN = O.waluta_rozliczen))
           AS SymbWalRozlicz,
         (SELECT CONCAT(Ot.nazwa, ' - ', Ot.opis) FROM @AUTH@.operdoc_typy Ot WHERE Ot.rodzaj = O.rodzaj AND Ot.typ = O.rodzaj_typ)
           AS rodzaj_typ_str,
         CONCAT(LEFT(O.opis, 100), ' ', O.dotyczy) AS opis_dotyczy,
         IFNULL((SELECT CONCAT(Os.Nazwisko, ' ', Os.Imiona) FROM @AUTH@.osoby Os WHERE Os.GUID = O.osobaGUID LIMIT 1), '')
           AS OsobaOdpowiedzialna,
         (SELECT Ub.DisplayValue FROM v_ubezpieczyciele Ub WHERE Ub.`value` = O.ubezpieczyciel LIMIT 1) AS ubezpieczycielStr,
         IF(O.rodzaj IN (36, 37), O.nrkasy, 0) AS bankX,
         (SELECT Jt.DisplayValue FROM v_jpk_typ Jt WHERE Jt.`Value` = O.jpkTyp LIMIT 1) AS TypDokumentu,
         (SELECT Em.DisplayValue FROM v_statusy_email Em
           WHERE Em.Slownik_GUID = IF(O.grupaoper IN (1, 4), 'STATUSY_EMAIL_Z', 'STATUSY_EMAIL_S')
             AND Em.`Value` = O.statusEmail LIMIT 1) AS FormaOtrzymaniaDok,
         -- Days of the payment: to today while unsettled, else to the settlement.
         CAST(IF(O.nierozliczony <> 0, DATEDIFF(CURDATE(), O.dataplatnosci), DATEDIFF(O.datarozliczenia, O.dataplatnosci))
              AS DOUBLE) AS Dni,
         IF(O.kontrklasacenowa = 0, s.klasa0, (SELECT Kc.nazwa FROM klasycen Kc WHERE Kc.idn = O.kontrklasacenowa))
           AS KlasyCen,
         IF(O.RV_Id = 0, s.rejestr0, (SELECT Rv.nazwa FROM rejestry_vat Rv WHERE Rv.idn = O.RV_Id)) AS RV_Nazwa
    FROM @AUTH@.opng O
    JOIN (SELECT p.osoba, _opng_rejestr_widzi(p.osoba, NULL) AS admin,
                 IF(p.osoba IS NULL, 0, _sys_logon_level(p.osoba, 'Pole_Zysk_visible')) AS zysk_wolno,
                 p.rok,
                 IFNULL((SELECT TRIM(g.`Value`) = '1' FROM @AUTH@._db_globals g
                          WHERE g.`Key` = 'DOC_with_AdrLink' LIMIT 1), 0) AS adr_link,
                 -- The names of the unset keys, by the select list's own
                 -- subqueries with the key written out.
                 (SELECT M0.Opis FROM Magazyny M0 WHERE M0.IdnMagazynu = 0) AS magazyn0,
                 (SELECT W0.Symbol FROM waluty W0 WHERE W0.IDN = 0) AS waluta0,
                 (SELECT P0.nazwa FROM platnosc P0 WHERE P0.idn = 0) AS platnosc0,
                 (SELECT P0.rodzaj FROM platnosc P0 WHERE P0.idn = 0) AS platnosc0_rodzaj,
                 (SELECT D0.opis FROM dzialy D0 WHERE D0.idn = 0) AS dzial0,
                 (SELECT S0.NazwaBanku FROM banki S0 WHERE S0.Idn = 0) AS kasa0,
                 (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 1 AND C.klucz = -1
                     AND C.rok IN (0, p.rok) ORDER BY C.rok DESC LIMIT 1) AS katcol0_brak,
                 (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 2 AND C.klucz = -1
                     AND C.rok IN (0, p.rok) ORDER BY C.rok DESC LIMIT 1) AS katcol1_brak,
                 (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 3 AND C.klucz = -1
                     AND C.rok IN (0, p.rok) ORDER BY C.rok DESC LIMIT 1) AS katcol2_brak,
                 (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 4 AND C.klucz = -1
                     AND C.rok IN (0, p.rok) ORDER BY C.rok DESC LIMIT 1) AS katcol3_brak,
                 (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 5 AND C.klucz = -1
                     AND C.rok IN (0, p.rok) ORDER BY C.rok DESC LIMIT 1) AS katcol4_brak,
                 (SELECT Ak.symbol FROM @AUTH@.kontrah Ak WHERE Ak.GUID = '') AS akwizytor0,
                 (SELECT CONCAT(Rb.NazwaKonta, ' ', Rb.NrRachunku) FROM @AUTH@.rachbankowe Rb WHERE Rb.idn = 0)
                   AS rachunek0,
                 (SELECT Kc.nazwa FROM klasycen Kc WHERE Kc.idn = 0) AS klasa0,
                 (SELECT Rv.nazwa FROM rejestry_vat Rv WHERE Rv.idn = 0) AS rejestr0
            FROM (SELECT _opng_rejestr_osoba() AS osoba, _opng_rejestr_rok() AS rok LIMIT 1) p LIMIT 1) s
      ON s.osoba IS NOT NULL
    LEFT JOIN @AUTH@.kontrah K ON K.GUID = O.platnikGUID
    -- The counterparty's card joined: its keys are as many as the
    -- counterparties, and a subquery whose cache finds few repeats is asked
    -- anew for every document, at more than the read itself. A counterparty
    -- that is its own payer (most documents: a card naming no payer pays for
    -- itself) is not looked up again: the server tests the condition on the
    -- document's own columns before it reads the card.
    LEFT JOIN @AUTH@.kontrah Kr ON Kr.GUID = O.kontrGUID AND O.kontrGUID <> O.platnikGUID
    LEFT JOIN @AUTH@.opng_objetosc VO ON VO.GUIDNg = O.GUID
    LEFT JOIN @AUTH@.log_entries L ON L.idn = VO.vat_log_idn
    -- The flow statuses' names, read once into a table of the statement
    -- keyed by the value as the number it compares as (the document's
    -- status is a number, the dictionary's value a text): joined on the
    -- text, every document read all of the dictionary's rows and converted
    -- each. Grouped by the value (unique in its dictionary), so the server
    -- keeps it apart instead of merging it back.
    LEFT JOIN (SELECT CAST(Sv.`Value` AS DOUBLE) AS nr, MIN(Sv.DisplayValue) AS DisplayValue
                 FROM slowniki_pierwotne Sv WHERE Sv.Slownik_GUID = 'STATUSY_OBIEGU' GROUP BY Sv.`Value`) SP
           ON SP.nr = O.status_obieg
   WHERE O.tymczasowa < 2
     AND (s.admin <> 0 OR EXISTS (SELECT 1 FROM @AUTH@.grupy_osob g WHERE g.grupaGUID = O.ugrpGUID AND g.osobaGUID = s.osoba))
