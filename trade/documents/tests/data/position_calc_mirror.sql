-- The position calculator's rules in the server's DECIMAL arithmetic: an
-- independent computation the tests compare the program's calculator with.
-- Every value is DECIMAL(65,30); an explicit rounding step first drops what
-- lies beyond the eighth decimal, then rounds half away from zero (ROUND on
-- an exact value); a kept product rounds to 0.0001 with ties to even; a kept
-- quotient rounds half away from zero to 0.0001.
-- Statements are separated by a line holding only "$$".
CREATE OR REPLACE FUNCTION m_r(x DECIMAL(65,30), n INT) RETURNS DECIMAL(65,30) DETERMINISTIC
  RETURN ROUND(ROUND(x, 8), n)
$$
CREATE OR REPLACE FUNCTION m_e4(x DECIMAL(65,30)) RETURNS DECIMAL(65,30) DETERMINISTIC
BEGIN
  DECLARE t DECIMAL(65,30) DEFAULT TRUNCATE(x, 4);
  DECLARE rest DECIMAL(65,30) DEFAULT ABS(x - t);
  IF rest > 0.00005 OR (rest = 0.00005 AND MOD(ABS(t * 10000), 2) = 1) THEN
    RETURN t + SIGN(x) * 0.0001;
  END IF;
  RETURN t;
END
$$
CREATE OR REPLACE PROCEDURE calc_mirror(
  IN mode INT, IN korekta INT, IN foreign_cur INT, IN pc INT, IN pw INT, IN fee_on INT,
  IN Q DECIMAL(65,30), IN C DECIMAL(65,30), IN W DECIMAL(65,30), IN R DECIMAL(65,30),
  IN CR DECIMAL(65,30), IN NW DECIMAL(65,30), IN N DECIMAL(65,30), IN V DECIMAL(65,30),
  IN VT DECIMAL(65,30), IN G DECIMAL(65,30), IN GW DECIMAL(65,30), IN CB DECIMAL(65,30),
  IN K DECIMAL(65,30), IN KN DECIMAL(65,30), IN CLO DECIMAL(65,30), IN FEE DECIMAL(65,30))
BEGIN
  DECLARE P INT;
  DECLARE CNPL, PR1, NP, TYPED DECIMAL(65,30);
  DECLARE CWR DECIMAL(65,30) DEFAULT 0;
  IF K = 0 THEN SET K = 1; END IF;
  SET P = IF(K <> 1 OR foreign_cur <> 0, pw, pc);
  SET R = m_r(R, 2);
  SET CNPL = m_e4(C * K);
  IF mode IN (0, 1, 2, 3, 4, 5, 6, 7) THEN
    SET PR1 = IF(W <> 0, m_r(C * (1 - W / 100), P), C);
    SET CR = IF(R <> 0, m_r(PR1 * (1 - R / 100), P), PR1);
    SET CR = m_r(CR, P);
  END IF;
  IF mode IN (0, 1, 2, 6) THEN
    IF mode = 0 OR Q = 0 THEN
      SET NW = m_r(CR * Q, 2);
    ELSE
      SET CR = m_r(NW / Q, P);
      IF mode = 2 THEN
        SET R = IF(C > 0, ROUND(100 - 100 * CR / C, 4), 0);
      ELSE
        SET C = IF(R > 0 AND R < 100, m_r(CR / (1 - R / 100), P), m_r(CR, P));
        SET CNPL = m_e4(C * K);
      END IF;
    END IF;
    SET NP = m_r(NW * K, 2);
    SET N = m_r(NP + CLO + KN, 2);
    IF fee_on <> 0 THEN SET N = N + m_r(FEE * Q, 2); END IF;
    IF mode <> 6 THEN SET VT = m_r(N * V, 2); END IF;
    SET G = m_r(N + VT, 2);
    SET CB = ROUND(m_e4(CR * (1 + V)), 2);
  ELSEIF mode = 3 THEN
    IF Q <> 0 THEN
      SET NW = m_r(CR * Q, 2);
      SET NP = m_r(NW * K, 2);
      SET N = m_r(NP + CLO + KN, 2);
      IF fee_on <> 0 THEN SET N = N + m_r(FEE * Q, 2); END IF;
      SET VT = m_r(N * V, 2);
      SET G = m_r(N + VT, 2);
      SET CB = ROUND(m_e4(CR * (1 + V)), 2);
      SET G = ROUND(m_e4(CB * Q), 2);
      SET N = m_r(G / (1 + V), 2); SET NW = m_r(N / K, 2); SET VT = m_r(G - N, 2);
    ELSE
      SET NW = 0, N = 0, VT = 0, CB = 0, G = 0, GW = 0;
    END IF;
  ELSEIF mode IN (4, 5, 7) THEN
    IF mode = 4 THEN
      SET CB = IF(Q > 0, ROUND(ROUND(ROUND(G / K, 4) / Q, 4), 2), ROUND(ROUND(G / K, 4), 2));
      SET TYPED = CB;
    ELSE
      SET TYPED = CB;
      IF R <> 100 THEN
        SET CB = IF(mode = 5, m_e4(CB * (1 - R / 100)), m_r(CB * (1 - R / 100), 2));
      END IF;
      SET G = ROUND(m_e4(CB * Q), 2);
    END IF;
    SET N = m_r(G / (1 + V), 2); SET NW = m_r(N / K, 2); SET VT = m_r(G - N, 2);
    IF Q <> 0 THEN SET CR = m_r(NW / Q, 2);
    ELSEIF korekta = 0 THEN SET CR = 0;
    END IF;
    SET C = IF(R <> 100, m_r(CR / (1 - R / 100), P), CR);
    SET CNPL = m_e4(C * K);
    SET CB = TYPED;
  END IF;
  IF mode IN (0, 1, 2) THEN SET GW = m_r(NW * (1 + V), 2);
  ELSEIF mode = 3 AND Q <> 0 THEN SET GW = m_r(G / K, 2);
  ELSEIF mode = 4 THEN SET GW = m_r(G / K, 2);
  ELSEIF mode = 5 THEN SET GW = m_r(m_e4(Q * CB) * (1 - R / 100), 2);
  ELSEIF mode = 7 THEN SET GW = m_r(m_r(CB * (1 - R / 100), 2) * Q, 2);
  END IF;
  SET CWR = IF(R <> 100, m_r(N * R / (100 - R), 2), m_r(N, 2));
  SELECT CONCAT_WS(' ', CAST(C AS DECIMAL(30,4)), CAST(R AS DECIMAL(30,4)), CAST(CR AS DECIMAL(30,4)),
         CAST(CNPL AS DECIMAL(30,4)), CAST(NW AS DECIMAL(30,4)), CAST(N AS DECIMAL(30,4)), CAST(VT AS DECIMAL(30,4)),
         CAST(G AS DECIMAL(30,4)), CAST(GW AS DECIMAL(30,4)), CAST(CB AS DECIMAL(30,4)),
         CAST(CWR AS DECIMAL(30,4))) AS result;
END
