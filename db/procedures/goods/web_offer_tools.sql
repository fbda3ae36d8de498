CREATE OR REPLACE PROCEDURE web_offer_tools(IN p_action VARCHAR(50), IN p2 VARCHAR(50), IN p3 VARCHAR(50),
                                            IN p_towr VARCHAR(38), IN p5 VARCHAR(50), IN p6 VARCHAR(50),
                                            IN p7 VARCHAR(50))
  READS SQL DATA SQL SECURITY INVOKER
  -- 'Get.Towr.History': the prices at which the goods item p_towr was
  -- bought (positions of saved purchase documents, kinds of group 1, and of
  -- warehouse receipts PZ, kind 12) and offered (its suppliers' offers),
  -- newest first, with the supplier: Oferta (1 an offer), symbol, nazwa,
  -- cenanet (an offer's price after its discount), datawplywu (an offer's
  -- start of validity), ilosc, Jednostka, NieAktualny (1: an offer no longer
  -- valid), adress, Uwagi, cena (the price before discount), KontrGUID,
  -- towrnazwa, idntowr. A user at level 0 of "GlobWidocznoscCenZakupu"
  -- gets the purchases' prices as 0. p2, p3, p5 .. p7 are unused.
BEGIN
  DECLARE v_prices INT DEFAULT _sys_right_level('GlobWidocznoscCenZakupu') > 0;
  IF p_action <> 'Get.Towr.History' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'web_offer_tools: nieznana operacja.';
  END IF;
  SELECT h.Oferta, IFNULL(k.symbol, '') AS symbol, IFNULL(k.nazwa, '') AS nazwa, h.cenanet, h.datawplywu, h.ilosc,
         h.Jednostka, h.NieAktualny, IFNULL(k.AdresGlowny, '') AS adress, h.Uwagi, h.cena, h.KontrGUID, h.towrnazwa,
         h.idntowr
    FROM (
      SELECT 0 AS Oferta, IF(v_prices, P.cenanet, 0) AS cenanet, P.datawplywu, P.ilosc,
             IFNULL(j.Nazwa, P.jednostka) AS Jednostka, 0 AS NieAktualny, IFNULL(N.uwagi, '') AS Uwagi,
             IF(v_prices, P.cenanet, 0) AS cena, N.kontrGUID AS KontrGUID, P.towrnazwa, P.idntowr
        FROM oppo P
        JOIN opng N ON N.GUID = P.GUIDNg
        LEFT JOIN operdoc d ON d.rodzaj = N.rodzaj
        LEFT JOIN Jednostki j ON j.idn = P.jednostka
       WHERE P.idntowr = p_towr AND N.deleted = 0 AND P.tymczasowa = 0 AND N.kontrGUID <> ''
         AND (d.grupa = 1 OR N.rodzaj = 12)
      UNION ALL
      SELECT 1, ROUND(O.cena * (100 - O.rabat) / 100, 4), O.waznoscod, NULL, IFNULL(j.Nazwa, ''),
             IF(O.waznoscdo IS NOT NULL AND O.waznoscdo < CURDATE(), 1, 0), '', O.cena, O.kontrGUID,
             IF(O.Nazwa <> '', O.Nazwa, T.nazwa), O.idntowr
        FROM oferty O
        LEFT JOIN TowrNg T ON T.GUID = O.idntowr
        LEFT JOIN Jednostki j ON j.idn = T.jednostka
       WHERE O.idntowr = p_towr
    ) h
    LEFT JOIN kontrah k ON k.GUID = h.KontrGUID
   ORDER BY h.datawplywu IS NULL, h.datawplywu DESC, h.Oferta, symbol;
END
