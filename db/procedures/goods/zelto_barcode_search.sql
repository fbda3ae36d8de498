CREATE OR REPLACE PROCEDURE zelto_barcode_search(IN p_towar VARCHAR(38), IN p_kod VARCHAR(100), IN p_opcje VARCHAR(50))
  READS SQL DATA SQL SECURITY INVOKER
  -- The goods a scanned barcode names, one GUID a row: the cards holding it
  -- as one of their three barcodes, then the cards of the instances holding
  -- it as their present code. The code is compared whole (no patterns);
  -- an empty code finds nothing. p_towar, when not empty, keeps that card
  -- only; p_opcje is kept for callers that pass it and changes nothing.
  -- Every comparison goes through an index; at most 1000 rows.
BEGIN
  DECLARE v_kod VARCHAR(100) DEFAULT TRIM(IFNULL(p_kod, ''));
  DECLARE v_towar VARCHAR(38) DEFAULT TRIM(IFNULL(p_towar, ''));
  SELECT f.GUID
    FROM (SELECT t.GUID, 0 AS ord FROM TowrNg t WHERE t.kod_kreskowy = v_kod
          UNION SELECT t.GUID, 0 FROM TowrNg t WHERE t.kod_kreskowy1 = v_kod
          UNION SELECT t.GUID, 0 FROM TowrNg t WHERE t.kod_kreskowy2 = v_kod
          UNION SELECT i.idntowr, 1 FROM towrng_instancje i WHERE i.kod_kreskowy = v_kod) f
   WHERE v_kod <> '' AND f.GUID <> '' AND (v_towar = '' OR f.GUID = v_towar)
   GROUP BY f.GUID
   ORDER BY MIN(f.ord), f.GUID
   LIMIT 1000;
END
