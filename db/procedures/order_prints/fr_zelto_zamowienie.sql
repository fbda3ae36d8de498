CREATE OR REPLACE PROCEDURE fr_zelto_zamowienie(IN p_klucz VARCHAR(40), IN p_guid VARCHAR(38))
  READS SQL DATA SQL SECURITY DEFINER
  -- The rows of one order's printouts, for the order p_guid the session's
  -- person may see (_fr_zamowienie_widzi):
  --  'NAGLOWEK' its header: numbers, dates, the kind's name, the ordering
  --             party, the counterparty from its card with its first phone
  --             (medium 0) and fax (medium 1) contact, the stored totals
  --             (netto, vat = brutto - netto, brutto) and the currency;
  --  'POZYCJE'  its lines of the current version in their order: goods,
  --             unit, quantity, the stored price, discount and values, the
  --             rate, the package size and the count of packages (rounded
  --             up; NULL for a package size of 0);
  --  'VAT'      the stored table by rate (zmng_vat);
  --  'PARDEX'   the goods symbols for the supplier (the goods' symboludost,
  --             else the line's symbol) with the quantities.
BEGIN
  DECLARE v_wersja INT DEFAULT _fr_zamowienie_widzi(p_guid);
  CASE p_klucz
  WHEN 'NAGLOWEK' THEN
    SELECT z.GUID, z.rodzaj, COALESCE(od.opis, '') AS RodzajOpis, z.status, z.nrzamw, z.nrzamw AS nrdokfin,
           z.nrzamwkontr, z.datawystaw, z.terminrealizacji, z.dataplatnosci, z.zamawiajacy, z.kontrGUID,
           COALESCE(k.symbol, z.kontrsymbol) AS kontrsymbol, COALESCE(k.nazwa, '') AS KontrNazwa,
           TRIM(BOTH ', ' FROM CONCAT_WS(', ', NULLIF(k.ulica, ''),
                NULLIF(TRIM(CONCAT(IFNULL(k.zipcode, ''), ' ', IFNULL(k.NazwaMiasta, ''))), ''))) AS KontrAdres,
           COALESCE(k.nip, '') AS KontrNIP,
           COALESCE((SELECT c.adres FROM @AUTH@.kontakty c WHERE c.kontrGUID = z.kontrGUID AND z.kontrGUID <> ''
                      AND c.typ_medium = 0 ORDER BY c.osobaGUID, c.idn LIMIT 1), '') AS doTel,
           COALESCE((SELECT c.adres FROM @AUTH@.kontakty c WHERE c.kontrGUID = z.kontrGUID AND z.kontrGUID <> ''
                      AND c.typ_medium = 1 ORDER BY c.osobaGUID, c.idn LIMIT 1), '') AS doTelefax,
           z.netto, z.brutto - z.netto AS vat, z.brutto, z.nettoWal, z.bruttowal, z.kurs,
           COALESCE(NULLIF(w.symbol, ''), 'PLN') AS WalutaStr, IFNULL(z.uwagi, '') AS uwagi, z.warunki_dostawy,
           z.spedycja, z.Tymczasowa
      FROM @AUTH@.zmng z
      LEFT JOIN @AUTH@.kontrah k ON k.GUID = z.kontrGUID AND z.kontrGUID <> ''
      LEFT JOIN @AUTH@.operdoc od ON od.rodzaj = z.rodzaj
      LEFT JOIN @AUTH@.waluty w ON w.idn = z.waluta AND z.waluta <> 0
     WHERE z.GUID = p_guid LIMIT 1;
  WHEN 'POZYCJE' THEN
    SELECT ROW_NUMBER() OVER (ORDER BY p.lp, p.idn) AS lp, p.GUID, COALESCE(NULLIF(p.towrsymb, ''), t.symbol, '') AS towrsymb,
           COALESCE(NULLIF(p.towrnazwa, ''), t.nazwa, '') AS towrnazwa, COALESCE(j.Nazwa, '') AS jednostka,
           p.ilosc, p.cenanet, p.rabat, p.wartnet, p.wartvat, p.wartbrt, COALESCE(v.shortname, '') AS stawka,
           p.ilewopakowaniu,
           IF(p.ilewopakowaniu > 0, CEILING(p.ilosc / p.ilewopakowaniu), NULL) AS ilosc_opakowan,
           p.terminrealizacji, IFNULL(p.uwagi, '') AS uwagi
      FROM @AUTH@.zmpo p
      LEFT JOIN @AUTH@.TowrNg t ON t.GUID = p.idntowr
      LEFT JOIN @AUTH@.Jednostki j ON j.idn = IF(p.jednostka <> 0, p.jednostka, t.jednostka)
      LEFT JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
     WHERE p.idnng = p_guid AND p.wersja = v_wersja
     ORDER BY p.lp, p.idn;
  WHEN 'VAT' THEN
    SELECT COALESCE(v.shortname, '') AS stawka, t.Netto AS netto, t.Vat AS vat, t.Brutto AS brutto,
           t.NettoWal, t.VatWal, t.BruttoWal
      FROM @AUTH@.zmng_vat t LEFT JOIN @AUTH@.erp_vat v ON v.ID = t.IdVat
     WHERE t.IdnOper = p_guid AND (t.Netto <> 0 OR t.Vat <> 0 OR t.Brutto <> 0)
     ORDER BY v.IdOrder, t.IdVat;
  WHEN 'PARDEX' THEN
    SELECT IF(IFNULL(t.symboludost, '') = '', COALESCE(NULLIF(p.towrsymb, ''), t.symbol, ''), t.symboludost) AS towrsymb,
           p.ilosc
      FROM @AUTH@.zmpo p LEFT JOIN @AUTH@.TowrNg t ON t.GUID = p.idntowr
     WHERE p.idnng = p_guid AND p.wersja = v_wersja
     ORDER BY p.lp, p.idn;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany klucz wydruku zamówienia.';
  END CASE;
END
