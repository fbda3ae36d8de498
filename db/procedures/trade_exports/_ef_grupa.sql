CREATE OR REPLACE FUNCTION _ef_grupa(p_idvat INT, p_value DECIMAL(10, 4), p_usluga INT, p_buyer VARCHAR(4),
                                     p_export INT) RETURNS VARCHAR(4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The sum group of the e-invoice (the suffix of its P_13_ field) of a
  -- position of a VAT rate, for a buyer of the kind p_buyer ('PL' a Polish
  -- NIP, 'UE' an EU VAT number, 'ID' another country's tax number, 'BRAK'
  -- none) and p_export 1 for a buyer outside the EU: 0 % is a domestic
  -- supply (6_1), an intra-EU supply to an EU VAT payer (6_2) or an export
  -- (6_3); not taxed is outside the country (8), or a service to an EU VAT
  -- payer taxed where he is (9); the buyer settles the VAT (10). NULL for a
  -- rate the structure does not know.
BEGIN
  RETURN CASE WHEN p_idvat = 3 THEN '7'
              WHEN p_idvat = 5 THEN IF(IFNULL(p_usluga, 0) <> 0 AND p_buyer = 'UE', '9', '8')
              WHEN p_idvat = 19 THEN '10'
              WHEN p_value IN (0.23, 0.22) THEN '1'
              WHEN p_value IN (0.08, 0.07) THEN '2'
              WHEN p_value = 0.05 THEN '3'
              WHEN p_value IN (0.04, 0.03) THEN '4'
              WHEN p_idvat = 2 THEN CASE WHEN p_buyer = 'UE' THEN '6_2' WHEN p_export <> 0 THEN '6_3' ELSE '6_1' END
              ELSE NULL END;
END
